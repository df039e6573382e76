#include "Core/Helper/Meeting/CountryPhoneData.h"

#include <limits>
#include <locale>
#include <optional>
#include <vector>

#include "Core/Helper/Std/CException.h"

namespace flhelper::PhoneWidgetType {
namespace {

void WriteU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void WriteU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void WriteText(std::vector<uint8_t>& out, const std::wstring& text) {
    if (text.size() > std::numeric_limits<uint16_t>::max()) {
        throw flstd::CException("CountryPhoneData::Serialize(): text too long");
    }
    WriteU16(out, static_cast<uint16_t>(text.size()));
    for (wchar_t c : text) WriteU16(out, static_cast<uint16_t>(static_cast<uint32_t>(c) & 0xFFFF));
}

// Reads little-endian values from a buffer, never past its end.
class Reader {
public:
    Reader(const uint8_t* data, uint64_t length) : m_data(data), m_left(data == nullptr ? 0 : length) {}

    uint64_t Left() const { return m_left; }

    std::optional<uint16_t> U16() {
        if (m_left < 2) return std::nullopt;
        const uint16_t value = static_cast<uint16_t>(m_data[0] | (m_data[1] << 8));
        Advance(2);
        return value;
    }

    std::optional<uint32_t> U32() {
        if (m_left < 4) return std::nullopt;
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | m_data[i];
        Advance(4);
        return value;
    }

    // A counted text that must lie within the buffer as a whole.
    std::optional<std::wstring> Text() {
        const std::optional<uint16_t> count = U16();
        if (!count || m_left < 2 * static_cast<uint64_t>(*count)) return std::nullopt;
        std::wstring text;
        text.reserve(*count);
        for (uint16_t i = 0; i < *count; ++i) text += static_cast<wchar_t>(*U16());
        return text;
    }

    // A counted text of which only the characters that lie within the buffer are read.
    std::wstring TextUpToEnd() {
        std::wstring text;
        const std::optional<uint16_t> count = U16();
        if (!count) return text;
        for (uint16_t i = 0; i < *count; ++i) {
            const std::optional<uint16_t> c = U16();
            if (!c) break;
            text += static_cast<wchar_t>(*c);
        }
        return text;
    }

private:
    void Advance(uint64_t count) {
        m_data += count;
        m_left -= count;
    }

    const uint8_t* m_data;
    uint64_t m_left;
};

std::wstring LowerCase(const std::wstring& text) {
    const std::locale locale;
    std::wstring lower(text);
    for (wchar_t& c : lower) c = std::tolower(c, locale);
    return lower;
}

}  // namespace

flstd::ByteArrayWrapper CountryPhoneData::Serialize() const {
    std::vector<uint8_t> out;
    WriteU32(out, number);
    WriteText(out, countryName);
    WriteText(out, callingCode);
    WriteText(out, thirdText);
    WriteText(out, rate);
    WriteU32(out, flags);
    WriteText(out, extraLabel);
    return flstd::ByteArrayWrapper(out.data(), out.size());
}

bool CountryPhoneData::Deserialize(uint64_t length, const uint8_t* bytes) {
    *this = CountryPhoneData();
    Reader reader(bytes, length);
    CountryPhoneData row;
    const std::optional<uint32_t> readNumber = reader.U32();
    if (!readNumber) return false;
    row.number = *readNumber;
    for (std::wstring* text : {&row.countryName, &row.callingCode, &row.thirdText, &row.rate}) {
        std::optional<std::wstring> read = reader.Text();
        if (!read) return false;
        *text = std::move(*read);
    }
    const std::optional<uint32_t> readFlags = reader.U32();
    if (!readFlags) return false;
    row.flags = *readFlags;
    row.extraLabel = reader.TextUpToEnd();
    *this = std::move(row);
    return true;
}

bool CountryPhoneData::Less(const CountryPhoneData& a, const CountryPhoneData& b) {
    const bool aLast = a.callingCode == LastRowCallingCode;
    const bool bLast = b.callingCode == LastRowCallingCode;
    if (aLast != bLast) return bLast;
    return LowerCase(a.countryName) < LowerCase(b.countryName);
}

bool CountryPhoneData::IsUsableFor(const CountryPhoneData& row, uint32_t mode) {
    if (row.isMeetingProductNumber == 0) return true;
    if (((mode & 4) != 0 && (row.flags & 4) != 0) || ((mode & 2) != 0 && (row.flags & 8) != 0)) return true;
    if ((mode & 0x1F) != 0) return false;
    return (row.flags & 8) != 0;
}

}  // namespace flhelper::PhoneWidgetType
