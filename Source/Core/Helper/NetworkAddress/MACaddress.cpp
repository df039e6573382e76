#include "Core/Helper/NetworkAddress/MACaddress.h"

#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <optional>
#include <vector>

#include "Core/Helper/Std/CException.h"

namespace {

constexpr const char* kParseError = "MACaddress: parse error";
constexpr std::size_t kTextLengthWithSeparators = 17;
constexpr std::size_t kTextLengthWithoutSeparators = 12;

std::optional<unsigned int> HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return static_cast<unsigned int>(c - L'0');
    if (c >= L'A' && c <= L'F') return static_cast<unsigned int>(c - L'A' + 10);
    return std::nullopt;
}

// The whole piece read as a hexadecimal number below 256. A piece that is empty, holds anything but
// hexadecimal digits (also after valid ones, as in "5G") or reaches 256 is an error.
uint8_t ReadHexByte(const std::wstring& piece) {
    if (piece.empty()) throw flstd::CException(kParseError);
    unsigned int value = 0;
    for (const wchar_t c : piece) {
        const std::optional<unsigned int> digit = HexDigitValue(c);
        if (!digit) throw flstd::CException(kParseError);
        value = value * 16 + *digit;
        if (value > 0xFF) throw flstd::CException(kParseError);
    }
    return static_cast<uint8_t>(value);
}

wchar_t ToUpperAscii(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

}  // namespace

MACaddress::MACaddress() = default;

MACaddress::MACaddress(const Bytes& bytes) : m_bytes(bytes) {}

MACaddress::MACaddress(const MACaddress& other) = default;

MACaddress& MACaddress::operator=(const MACaddress& other) = default;

void MACaddress::Init() { m_bytes.fill(0); }

void MACaddress::Clear() { m_bytes.fill(0); }

void MACaddress::Assign(const MACaddress& other) { m_bytes = other.m_bytes; }

void MACaddress::Copy(const Bytes& bytes) { m_bytes = bytes; }

void MACaddress::Parse(const std::wstring& text) {
    Clear();
    if (text.empty()) return;

    std::wstring upper(text.size(), L'\0');
    std::transform(text.begin(), text.end(), upper.begin(), ToUpperAscii);
    if (upper.size() != kTextLengthWithSeparators && upper.size() != kTextLengthWithoutSeparators) {
        throw flstd::CException(kParseError);
    }

    std::vector<std::wstring> pieces;
    boost::algorithm::split(pieces, upper, boost::algorithm::is_any_of(L":"),
                            boost::algorithm::token_compress_on);

    Bytes bytes{};
    if (pieces.size() == 1 && pieces[0].size() == kTextLengthWithoutSeparators) {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ReadHexByte(pieces[0].substr(2 * i, 2));
    } else if (pieces.size() == bytes.size()) {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ReadHexByte(pieces[i]);
    } else {
        throw flstd::CException(kParseError);
    }
    m_bytes = bytes;
}

std::wstring MACaddress::ToString(const Bytes& bytes, int separatorStyle, bool upperCase) {
    const wchar_t* digits = upperCase ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring separator;
    if (separatorStyle == kColonSeparator) {
        separator = L":";
    } else if (separatorStyle == kDashSeparator) {
        separator = L"-";
    }
    std::wstring text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) text += separator;
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

std::wstring MACaddress::ToString(int separatorStyle, bool upperCase) const {
    return ToString(m_bytes, separatorStyle, upperCase);
}

bool MACaddress::HasSameVendorPrefix(const MACaddress& a, const MACaddress& b) {
    return std::equal(a.m_bytes.begin(), a.m_bytes.begin() + 3, b.m_bytes.begin());
}

bool MACaddress::IsEmpty() const {
    return std::all_of(m_bytes.begin(), m_bytes.end(), [](uint8_t b) { return b == 0; });
}
