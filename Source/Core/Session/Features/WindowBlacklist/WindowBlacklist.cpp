#include "Core/Session/Features/WindowBlacklist/WindowBlacklist.h"

#include <utility>

namespace flwindowblacklist {

WindowBlacklist::WindowBlacklist(std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess)
    : m_interProcess(std::move(interProcess)) {}

WindowBlacklist::~WindowBlacklist() = default;

void WindowBlacklist::BlacklistWindow(uint64_t windowId) {
    std::lock_guard lock(m_mutex);
    m_windows.insert(windowId);
}

void WindowBlacklist::UnblacklistWindow(uint64_t windowId, bool /*flag*/) {
    std::lock_guard lock(m_mutex);
    m_windows.erase(windowId);
}

bool WindowBlacklist::IsBlacklisted(uint64_t windowId) const {
    std::lock_guard lock(m_mutex);
    return m_windows.count(windowId) != 0;
}

}  // namespace flwindowblacklist
