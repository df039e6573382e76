#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

#include "Core/Session/Features/WindowBlacklist/IWindowBlacklist.h"

namespace flinterprocessbase {
class IInterProcessBase;
}

namespace flwindowblacklist {

// The window black-list over the IPC object. Screen sharing is not built yet, so the list is only kept;
// the screen-sharing side will be told through the IPC object once it exists.
class WindowBlacklist : public IWindowBlacklist {
public:
    explicit WindowBlacklist(std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess);
    ~WindowBlacklist() override;

    void BlacklistWindow(uint64_t windowId) override;
    void UnblacklistWindow(uint64_t windowId, bool flag) override;
    bool IsBlacklisted(uint64_t windowId) const;

private:
    std::weak_ptr<flinterprocessbase::IInterProcessBase> m_interProcess;
    mutable std::mutex m_mutex;
    std::set<uint64_t> m_windows;
};

}  // namespace flwindowblacklist
