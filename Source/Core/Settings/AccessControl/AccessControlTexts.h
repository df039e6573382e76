#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The names of access-control types, access values and subjects: fixed English names for log lines and
// descriptions, and translated texts for the user interface.
namespace flshared {

// The type's name ("Full Access" ... 9 "Undefined access control type", 10 "Deny access"), else "Invalid
// access control type (out of range)".
std::wstring AccessControlTypeToString(uint32_t type);

// "Not Supported" when absent, else "Allowed", "After confirmation", "Denied", or "Invalid access value".
std::wstring AccessValueToString(std::optional<int32_t> value);

// The subject's name ("File transfer access" ... 14 "Execute scripts"), else "Invalid access control subject
// (out of range)".
std::wstring AccessControlSubjectToString(uint32_t subject);

// The user-interface text of one right: not supported gives the translation of
// "IDS_ACCESS_CONTROL_NOT_SUPPORTED", 0, 1 and 2 those of "IDS_ACCESS_FULLACCESS", "IDS_ACCESS_CONFIRMALL"
// and "IDS_ACCESS_DENYALL"; other values the text "Invalid access value". The translations are taken once,
// on first use, and again by InitializeAccessControlTexts.
std::wstring AccessValueToTextId(bool supported, int32_t value);

// The translated texts of the process, rebuilt by InitializeAccessControlTexts. Types and subjects have no
// text ids of their own: their tables hold the names above.
std::wstring AccessControlTypeToText(uint32_t type);
std::wstring AccessControlSubjectToText(uint32_t subject);

// Rebuilds the three process-wide text tables (access values, types, subjects), e.g. after the language
// changed. Any thread may call; readers see either the old or the new tables.
void InitializeAccessControlTexts();

// Tests only: forget the tables, so that the next use builds them again.
void ResetAccessControlTextsForTests();

}  // namespace flshared
