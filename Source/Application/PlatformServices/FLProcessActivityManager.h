#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Session/SessionManagement/ISessionManager.h"

namespace flapplication {

// Keeps the computer from idle sleep from the first running session until the last one ends. The session
// manager's announcements are moved to the main thread before the set of active sessions changes.
class FLProcessActivityManager : public std::enable_shared_from_this<FLProcessActivityManager> {
public:
    // How idle sleep is delayed and allowed again; by default the shared power management.
    struct IdleSleepDelay {
        std::function<void()> start;
        std::function<void()> stop;
    };

    static std::shared_ptr<FLProcessActivityManager> initWithSessionManager(
        flstd::nn<std::shared_ptr<flsessionmanagement::ISessionManager>> sessionManager,
        IdleSleepDelay delay = {});

    explicit FLProcessActivityManager(IdleSleepDelay delay);

    void sessionAdded(uint32_t sessionId);
    void sessionRemoved(uint32_t sessionId);
    std::set<uint32_t> activeSessions() const;

private:
    mutable std::mutex m_mutex;
    std::set<uint32_t> m_activeSessions;
    IdleSleepDelay m_delay;
    // Held so that the announcements keep coming; they end with the manager.
    std::vector<flstd::SignalConnection> m_connections;
};

}  // namespace flapplication
