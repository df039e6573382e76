#include "Core/Settings/MID/MACAddressSelection.h"

#include <algorithm>
#include <stdexcept>

namespace flmid {

namespace {

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

std::wstring Format(const MACAddressSelection::Address& address, const wchar_t* digits) {
    std::wstring text;
    text.reserve(12);
    for (const uint8_t byte : address) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

}  // namespace

MACAddressSelection::MACAddressSelection(int32_t highestVersion) : m_highestVersion(highestVersion) {}

MACAddressSelection::~MACAddressSelection() = default;

MACAddressSelection::Address MACAddressSelection::GetMACAddress(int32_t version) const {
    const auto it = m_addresses.find(version);
    return it == m_addresses.end() ? Address{} : it->second;
}

bool MACAddressSelection::HasMACAddress(int32_t version) const { return m_addresses.count(version) != 0; }

void MACAddressSelection::SetMACAddress(int32_t version, const Address& address) {
    m_addresses[version] = address;
}

bool MACAddressSelection::IsZero(const Address& address) {
    return std::all_of(address.begin(), address.end(), [](uint8_t byte) { return byte == 0; });
}

std::wstring MACAddressSelection::FormatForStorage(const Address& address) {
    return Format(address, L"0123456789ABCDEF");
}

std::wstring MACAddressSelection::FormatForIdentifier(const Address& address) {
    return Format(address, L"0123456789abcdef");
}

MACAddressSelection::Address MACAddressSelection::Parse(const std::wstring& text) {
    std::wstring digits;
    if (text.size() == 12) {
        digits = text;
    } else if (text.size() == 17) {
        const wchar_t separator = text[2];
        if (separator != L':' && separator != L'-') throw std::invalid_argument("not a hardware address");
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i % 3 == 2) {
                if (text[i] != separator) throw std::invalid_argument("not a hardware address");
            } else {
                digits += text[i];
            }
        }
    } else {
        throw std::invalid_argument("not a hardware address");
    }
    Address address{};
    for (std::size_t i = 0; i < address.size(); ++i) {
        const int high = HexValue(digits[2 * i]);
        const int low = HexValue(digits[2 * i + 1]);
        if (high < 0 || low < 0) throw std::invalid_argument("not a hardware address");
        address[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return address;
}

}  // namespace flmid
