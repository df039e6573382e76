#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "Core/Helper/Std/nn.h"
#include "Core/Session/MeetingSession/FLUISessionFactory.h"

namespace flapplication {

class AppSessionManager;

// Keeps the meeting windows' UI sessions and the factories that make them, one client and one server
// factory per type. Not built yet beyond its factory tables: it follows no session of the core session
// manager, and leaving all sessions asks the core nothing until the meeting sessions can be left.
class FLUISessionManager {
public:
    using SessionManager = AppSessionManager;
    using Creator =
        std::function<std::shared_ptr<FLUISessionManager>(flstd::nn<std::shared_ptr<SessionManager>>)>;

    explicit FLUISessionManager(flstd::nn<std::shared_ptr<SessionManager>> sessionManager);
    virtual ~FLUISessionManager();

    FLUISessionManager(const FLUISessionManager&) = delete;
    FLUISessionManager& operator=(const FLUISessionManager&) = delete;

    // Makes the manager over the core session manager through the installed creator; without one, this
    // class.
    static std::shared_ptr<FLUISessionManager> initWithSessionManager(
        flstd::nn<std::shared_ptr<SessionManager>> sessionManager);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    // Keeps the factory under its uiSessionFactoryType; a later factory of the same type replaces the
    // earlier one. An empty pointer is ignored.
    virtual void addClientUISessionFactory(std::shared_ptr<FLUISessionFactory> factory);
    virtual void addServerUISessionFactory(std::shared_ptr<FLUISessionFactory> factory);
    // Leaves every outgoing (client) session, or every incoming (server) session.
    virtual void leaveAllClientSessions();
    virtual void leaveAllServerSessions();

    // The factory kept under the type, or empty.
    std::shared_ptr<FLUISessionFactory> clientUISessionFactory(int64_t type) const;
    std::shared_ptr<FLUISessionFactory> serverUISessionFactory(int64_t type) const;
    const std::shared_ptr<SessionManager>& sessionManager() const { return m_sessionManager; }

private:
    const std::shared_ptr<SessionManager> m_sessionManager;
    mutable std::mutex m_mutex;
    std::map<int64_t, std::shared_ptr<FLUISessionFactory>> m_clientFactories;
    std::map<int64_t, std::shared_ptr<FLUISessionFactory>> m_serverFactories;
};

}  // namespace flapplication
