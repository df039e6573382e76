#pragma once

#include <cstdint>
#include <string>

namespace flshared {

// The content of one user notification shown outside the application's windows: its kind, its texts and
// the id by which it is closed again. Owned through shared pointers.
struct TrayNotificationData {
    // 1 session timed out, 2 login and access, 7 file transfer.
    int32_t type = 0;
    // Unique in the process; a close request names it. 0 is never a notification's id.
    int32_t notificationId = 0;
    std::wstring title;
    std::wstring informativeText;
};

}  // namespace flshared
