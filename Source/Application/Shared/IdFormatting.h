#pragma once

#include <string>

namespace flshared {

// The text with a space in front of every group of three characters counted from the end, except the first
// group: "123456789" -> "123 456 789", "1234" -> "1 234"; three characters or fewer stay as they are.
std::wstring InsertDigitGroupSpaces(const std::wstring& text);

// A numeric id as it is shown: grouped in threes when `group` is set, then adjusted for a right-to-left
// interface.
std::wstring FormatIdForDisplay(const std::wstring& id, bool group);

}  // namespace flshared
