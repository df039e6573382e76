#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// What the platform-neutral core asks the operating system about itself. Several answers are fixed values
// that peers and servers know this client's platform by; they stay as they are on every system.

// The code of this client's platform: 127.
int GetClientOsCode();
// The platform's name: "OSX".
std::wstring GetOsPlatformName();
// "OSX", the system's version text, then "i".
std::wstring GetOsVersionString();
// The user's default locale id: 4096.
uint32_t GetUserDefaultLcid();
// The operating-system session id: 0 (clients do not run per OS session on this platform).
int GetOsSessionId();

// This process's id.
pid_t GetProcessId();
// The uid of the process owner.
uid_t GetProcessOwnerUidAlt();
// The uid of the console (logged-in graphical) user; flplatform::FLUserUtils_UnknownUID when there is none.
uid_t GetConsoleUid();

// The IPv4 addresses of the interfaces that are up and are not the loopback, in the system's order.
// Empty, with a logged line, when the interface list cannot be read.
std::vector<std::wstring> LocalIPVector();

// The machine's hardware serial number; "12345678" when the machine reports none or an empty one.
std::wstring GetHardwareSerialNumber();
// The processor's type name; empty when the system gives none.
std::wstring GetProcessorTypeName();

// The security session is the root session. False when the session cannot be asked about.
bool IsRootSecuritySession(uint32_t securitySessionId);
// The process runs in a user's session: it is not owned by root, or root is not the console user.
bool IsInUserSession();
// The process was started as an agent (launch argument "-RunAsAgent YES").
bool IsAgentProcess();
// The process owner is the super-user.
bool IsProcessOwnerRoot();
// The process owner is an administrator.
bool IsProcessOwnerAdmin();
