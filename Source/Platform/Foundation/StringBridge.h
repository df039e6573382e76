#pragma once

#include <string>

namespace flplatform {

// Platform strings are UTF-8; the core's wide strings are UTF-32.

// A platform string holding the wide string's characters. Values that are no Unicode characters (lone
// surrogates, values above 0x10FFFF) are left out.
std::string stringWithWString(const std::wstring& wide);

// The wide string of a platform string's characters; invalid UTF-8 sequences are left out.
std::wstring wstringWithString(const std::string& text);

}  // namespace flplatform
