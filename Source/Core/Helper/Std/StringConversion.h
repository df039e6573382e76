#pragma once

#include <boost/system/error_code.hpp>
#include <istream>
#include <string>

// The core's wide strings hold UTF-32: every conversion here relies on a 32-bit wchar_t.
static_assert(sizeof(wchar_t) == 4, "wide strings must hold 32-bit characters (UTF-32)");

namespace flstd {

// Decodes UTF-8, skipping every invalid or incomplete sequence.
std::wstring Utf8ToWide(const std::string& utf8);

// Encodes to UTF-8, skipping every value that is no Unicode scalar value. The two are the same operation.
std::string WideToUtf8(const std::wstring& wide);
std::string WideToUtf8Copy(const std::wstring& wide);

// Encodes to UTF-16, skipping every value that is no Unicode scalar value.
std::u16string WideToUtf16(const std::wstring& wide);

// Strict conversions: the first invalid sequence makes the conversion fail. On failure the lenient form
// returns the skipping conversion of the whole input, the strict form an empty string.
std::wstring Utf8ToWideChecked(const std::string& utf8, bool lenient);
std::string WideToUtf8Checked(const std::wstring& wide, bool lenient);

// Strict conversions that report a failure as value 1 of the string conversion error category (and
// return an empty string); on success the error code is cleared.
std::wstring Utf8ToWideStrict(const std::string& utf8, boost::system::error_code& ec);
std::string WideToUtf8Strict(const std::wstring& wide, boost::system::error_code& ec);

// Appends one code point: above 0xFFFF as a surrogate pair, otherwise as one unit. A value above
// 0x10FFFF has no UTF-16 form and appends nothing.
void AppendUtf16CodePoint(char32_t codePoint, std::u16string& out);

// Returns the characters still unread in the stream's buffer (they are consumed); used to take the text
// of a wide string stream.
std::wstring StreamToWString(std::wistream& stream);

}  // namespace flstd

// Converts strictly: sets `failed` and returns an empty string when the input is not valid UTF-8,
// otherwise clears `failed`.
std::wstring Utf82WStringEC(const std::string& utf8, bool& failed);
