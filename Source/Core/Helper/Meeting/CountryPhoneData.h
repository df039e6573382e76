#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {
namespace PhoneWidgetType {

// One row of the dial-in phone table of a meeting's phone conference.
class CountryPhoneData {
public:
    // The calling code of rows that sort after all others.
    static constexpr const wchar_t* LastRowCallingCode = L"-2";

    // Byte form: number (u32 little-endian); country name, calling code, third text and rate text, each a
    // u16 count of characters and that many 16-bit characters (little-endian, the low 16 bits of each
    // character); flags (u32); then the extra label in the same text form. The meeting-product mark is not
    // part of it. Throws flstd::CException for a text longer than 65535 characters, which its count cannot
    // express.
    flstd::ByteArrayWrapper Serialize() const;

    // Reads the byte form into this row, which starts anew with every field 0 or empty. Every field up to
    // and including the flags must lie within the buffer: a buffer that ends earlier is refused (false) and
    // leaves the row at its defaults. The extra label is optional: it is read only when its 2-byte count is
    // present, and each of its characters only while 2 bytes remain.
    bool Deserialize(uint64_t length, const uint8_t* bytes);
    bool Deserialize(const flstd::ByteArrayWrapper& bytes) {
        return Deserialize(bytes.GetLength(), bytes.GetData());
    }

    // Sort order of the table: a row whose calling code is exactly "-2" comes after every row whose code is
    // not; otherwise by country name, lower-cased with the current locale and compared character by
    // character (a prefix first).
    static bool Less(const CountryPhoneData& a, const CountryPhoneData& b);

    // Whether the row serves a request of mode word `mode`. Rows not marked as meeting-product numbers always
    // do. A marked row does when the mode has bit 4 and the row's flags bit 4, or the mode has bit 2 and the
    // flags bit 8; otherwise not when the mode has any of the bits 0x1F; otherwise when the flags have bit 8.
    static bool IsUsableFor(const CountryPhoneData& row, uint32_t mode);

    uint32_t number = 0;
    std::wstring countryName;
    // E.g. "1"; "-2" marks rows that sort last.
    std::wstring callingCode;
    std::wstring thirdText;
    // The table reader replaces the text "Domestic rate" by a localised one.
    std::wstring rate;
    uint32_t flags = 0;
    // Marks rows of the meeting-product number list.
    uint8_t isMeetingProductNumber = 0;
    // Shown in parentheses after the country name.
    std::wstring extraLabel;
};

}  // namespace PhoneWidgetType
}  // namespace flhelper
