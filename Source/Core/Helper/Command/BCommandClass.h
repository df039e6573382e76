#pragma once

#include <cstdint>

namespace flhelper {
namespace Commands {

// The command class of a command (its parameter 254). Each class's command types belong to the components
// that handle that class.
enum BCommandClass : uint8_t {
    BCommandClass_None = 0,
    // IPC, audit and settings commands between the program's processes.
    BCommandClass_InterProcess = 1,
    BCommandClass_SessionNetwork = 2,
    // Account and master server.
    BCommandClass_Master = 3,
    // Session and stream commands.
    BCommandClass_Session = 4,
    // Streams and participants.
    BCommandClass_Participant = 6,
    BCommandClass_MeetingAuthentication = 8,
    // Secure channel and certificates.
    BCommandClass_SecureChannel = 15,
    BCommandClass_TrackingHeader = 16,
    // Settings values between processes.
    BCommandClass_SettingsValue = 17,
    BCommandClass_Token = 26,
    BCommandClass_AuditLogProvider = 75,
    // Smart access and client information.
    BCommandClass_SmartAccess = 88,
};

}  // namespace Commands
}  // namespace flhelper
