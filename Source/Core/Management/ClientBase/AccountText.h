#pragma once

#include <cstdint>
#include <string>

// Clean-up of the ID and account texts a user types or pastes.
namespace flclientbase {

// The ID part of a text such as "Office (123 456 789)": the part between the last ")" and the last "("
// before it, or the whole text when there is no such pair; trimmed of white space at both ends, then every
// space, tab and no-break space removed.
std::wstring ExtractIdText(const std::wstring& text);

// The number of ExtractIdText's result; 0xFFFFFFFF when it is empty or not a number.
uint32_t ParseIdNumber(const std::wstring& text);

// The user of an account text: after the first backslash when there is one ("DOM\user@x" gives "user@x"),
// else before the first "@" ("a@b" gives "a"), else the whole text.
std::wstring GetUserNamePart(const std::wstring& account);

// The domain of an account text: before the first backslash when there is one, else after the first "@",
// else empty.
std::wstring GetDomainPart(const std::wstring& account);

}  // namespace flclientbase
