#pragma once

#include <sys/types.h>

#include <string>

namespace flplatform {

// Answered by the user lookups below when the system cannot name the user.
constexpr uid_t FLUserUtils_UnknownUID = static_cast<uid_t>(-1);

// The user who owns this process (its real uid).
uid_t getProcessOwnerUID();

// The user of the active graphical session on the first seat, as the login manager records it;
// FLUserUtils_UnknownUID when nobody is logged in there or the system keeps no such record.
uid_t getConsoleUID();

// The process owner is the super-user.
bool isProcessOwnerRootUser();

// The process owner is the user at the console (never true while the console user is unknown).
bool isProcessOwnerConsoleUser();

// Tests only: reads the console user from this seat-state file instead of the login manager's. An empty
// path restores the login manager's file.
void SetConsoleSeatFileForTests(const std::string& path);

}  // namespace flplatform
