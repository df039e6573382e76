#pragma once

#include <string>

namespace flclientbase {

// The set date stored beside a password record: the current UTC time as "YYYY-MM-DDTHH:MM:SS", the form
// the password access parses with 'T' as its separator.
std::wstring PasswordDate();

}  // namespace flclientbase
