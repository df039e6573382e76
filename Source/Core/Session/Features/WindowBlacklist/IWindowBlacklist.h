#pragma once

#include <cstdint>

namespace flwindowblacklist {

// The process-wide window black-list: windows of this program that screen sharing greys out.
class IWindowBlacklist {
public:
    virtual ~IWindowBlacklist();

    // Adds the window and tells the screen-sharing side.
    virtual void BlacklistWindow(uint64_t windowId) = 0;
    // Removes the window and tells the screen-sharing side.
    virtual void UnblacklistWindow(uint64_t windowId, bool flag) = 0;
};

}  // namespace flwindowblacklist
