#pragma once

#include <string>

// Building JSON texts by hand.
namespace JsonHelper {

// The text as the contents of a JSON string: backspace, tab, line feed, form feed, carriage return,
// double quote, slash and backslash become \b, \t, \n, \f, \r, \", \/ and \\; every other character below
// 0x20 becomes \u00XX (lower-case hex digits) so that strict JSON readers accept the result; all other
// bytes (those of multi-byte UTF-8 characters among them) are copied unchanged. With `quote` the result is
// enclosed in double quotes.
std::string EscapeJsonString(const std::string& text, bool quote);

}  // namespace JsonHelper
