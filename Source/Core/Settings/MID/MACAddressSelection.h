#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace flmid {

// The hardware address used for each MID version. Six bytes; all zero means none.
class MACAddressSelection {
public:
    using Address = std::array<uint8_t, 6>;

    explicit MACAddressSelection(int32_t highestVersion);
    virtual ~MACAddressSelection();
    MACAddressSelection(const MACAddressSelection&) = delete;
    MACAddressSelection& operator=(const MACAddressSelection&) = delete;

    // The address of the version; the zero address when none is stored.
    Address GetMACAddress(int32_t version) const;
    bool HasMACAddress(int32_t version) const;
    int32_t GetHighestVersion() const { return m_highestVersion; }

    static bool IsZero(const Address& address);
    // Twelve upper-case hexadecimal digits without separators (the stored form).
    static std::wstring FormatForStorage(const Address& address);
    // Twelve lower-case hexadecimal digits without separators (the form inside identifiers).
    static std::wstring FormatForIdentifier(const Address& address);
    // Twelve hexadecimal digits of either case, optionally in pairs separated by ":" or "-". Throws
    // std::invalid_argument for any other text.
    static Address Parse(const std::wstring& text);

protected:
    void SetMACAddress(int32_t version, const Address& address);

private:
    const int32_t m_highestVersion;
    std::map<int32_t, Address> m_addresses;
};

}  // namespace flmid
