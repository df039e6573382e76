#include "Core/Helper/Std/NumberConversion.h"

#include <limits>
#include <string_view>

namespace flstd {

namespace {

constexpr wchar_t HexDigits[] = L"0123456789abcdef";

// Parses [sign]digits into a magnitude and a sign. The magnitude is bounded by `limit` (the largest
// magnitude the caller can accept for either sign), so no overflow can happen while accumulating.
template <typename CharT>
bool ParseDecimal(std::basic_string_view<CharT> text, bool allowMinus, uint64_t limit, uint64_t& magnitude,
                  bool& negative) {
    negative = false;
    size_t pos = 0;
    if (!text.empty() && (text[0] == CharT('+') || (allowMinus && text[0] == CharT('-')))) {
        negative = text[0] == CharT('-');
        pos = 1;
    }
    if (pos == text.size()) {
        return false;
    }
    uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const CharT c = text[pos];
        if (c < CharT('0') || c > CharT('9')) {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - CharT('0'));
        if (value > limit) {
            return false;
        }
    }
    magnitude = value;
    return true;
}

template <typename CharT>
std::optional<int32_t> ParseSigned(std::basic_string_view<CharT> text) {
    uint64_t magnitude = 0;
    bool negative = false;
    constexpr uint64_t maxNegative = static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1;
    if (!ParseDecimal(text, true, maxNegative, magnitude, negative)) {
        return std::nullopt;
    }
    if (negative) {
        return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<int32_t>(magnitude);
}

template <typename CharT>
std::optional<uint32_t> ParseUnsigned(std::basic_string_view<CharT> text) {
    uint64_t magnitude = 0;
    bool negative = false;
    if (!ParseDecimal(text, false, std::numeric_limits<uint32_t>::max(), magnitude, negative)) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(magnitude);
}

}  // namespace

std::wstring ToWString(int64_t value) { return std::to_wstring(value); }

std::optional<int32_t> TryParseInt(const std::string& text) { return ParseSigned(std::string_view(text)); }

std::optional<int32_t> TryParseIntWide(const std::wstring& text) {
    return ParseSigned(std::wstring_view(text));
}

std::optional<uint32_t> TryParseUInt(const std::string& text) {
    return ParseUnsigned(std::string_view(text));
}

std::optional<uint32_t> TryParseUIntWide(const std::wstring& text) {
    return ParseUnsigned(std::wstring_view(text));
}

int32_t ParseNumberOr(const std::wstring& text, int32_t defaultValue) {
    return TryParseIntWide(text).value_or(defaultValue);
}

uint32_t ParseUIntOr(const std::wstring& text, uint32_t defaultValue) {
    return TryParseUIntWide(text).value_or(defaultValue);
}

std::wstring BytesToHexString(const uint8_t* bytes, size_t count, bool reverse) {
    std::wstring text;
    if (count == 0 || bytes == nullptr) {
        return text;
    }
    text.reserve(2 + 2 * count);
    text += L"0x";
    for (size_t i = 0; i < count; ++i) {
        AppendHexByte(text, bytes[reverse ? count - 1 - i : i]);
    }
    return text;
}

void AppendHexByte(std::wstring& text, uint8_t byte) {
    text.push_back(HexDigits[byte >> 4]);
    text.push_back(HexDigits[byte & 0x0F]);
}

}  // namespace flstd
