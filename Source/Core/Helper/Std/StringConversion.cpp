#include "Core/Helper/Std/StringConversion.h"

#include <boost/locale/encoding_errors.hpp>
#include <boost/locale/encoding_utf.hpp>
#include <iterator>

#include "Core/Helper/Std/StringConversionErrorCategory.h"

namespace flstd {

namespace {

namespace conv = boost::locale::conv;

// Strict conversion: true and the result, or false on the first invalid or incomplete sequence.
template <typename CharOut, typename CharIn>
bool ConvertStrict(const std::basic_string<CharIn>& in, std::basic_string<CharOut>& out) {
    try {
        out = conv::utf_to_utf<CharOut, CharIn>(in, conv::stop);
        return true;
    } catch (const conv::conversion_error&) {
        out.clear();
        return false;
    }
}

}  // namespace

std::wstring Utf8ToWide(const std::string& utf8) { return conv::utf_to_utf<wchar_t>(utf8, conv::skip); }

std::string WideToUtf8(const std::wstring& wide) { return conv::utf_to_utf<char>(wide, conv::skip); }

std::string WideToUtf8Copy(const std::wstring& wide) { return WideToUtf8(wide); }

std::u16string WideToUtf16(const std::wstring& wide) { return conv::utf_to_utf<char16_t>(wide, conv::skip); }

std::wstring Utf8ToWideStrict(const std::string& utf8, boost::system::error_code& ec) {
    std::wstring result;
    if (ConvertStrict(utf8, result)) {
        ec.clear();
    } else {
        ec = MakeStringConversionErrorCode(StringConversionError::ConversionError);
    }
    return result;
}

std::string WideToUtf8Strict(const std::wstring& wide, boost::system::error_code& ec) {
    std::string result;
    if (ConvertStrict(wide, result)) {
        ec.clear();
    } else {
        ec = MakeStringConversionErrorCode(StringConversionError::ConversionError);
    }
    return result;
}

std::wstring Utf8ToWideChecked(const std::string& utf8, bool lenient) {
    boost::system::error_code ec;
    std::wstring result = Utf8ToWideStrict(utf8, ec);
    if (ec && lenient) {
        return Utf8ToWide(utf8);
    }
    return result;
}

std::string WideToUtf8Checked(const std::wstring& wide, bool lenient) {
    boost::system::error_code ec;
    std::string result = WideToUtf8Strict(wide, ec);
    if (ec && lenient) {
        return WideToUtf8(wide);
    }
    return result;
}

void AppendUtf16CodePoint(char32_t codePoint, std::u16string& out) {
    if (codePoint > 0x10FFFF) {
        // No UTF-16 form exists; the surrogate formula would produce a wrong pair.
        return;
    }
    if (codePoint > 0xFFFF) {
        const char32_t offset = codePoint - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(codePoint));
    }
}

std::wstring StreamToWString(std::wistream& stream) {
    std::wstreambuf* buffer = stream.rdbuf();
    if (buffer == nullptr) {
        return {};
    }
    return std::wstring(std::istreambuf_iterator<wchar_t>(buffer), std::istreambuf_iterator<wchar_t>());
}

}  // namespace flstd

std::wstring Utf82WStringEC(const std::string& utf8, bool& failed) {
    boost::system::error_code ec;
    std::wstring result = flstd::Utf8ToWideStrict(utf8, ec);
    failed = static_cast<bool>(ec);
    return result;
}
