#pragma once

#include <array>
#include <cstdint>
#include <string>

// A 6-byte hardware (MAC) address, the bytes in text order (the first byte is the leftmost pair of the
// text); all zero when empty.
class MACaddress {
public:
    using Bytes = std::array<uint8_t, 6>;

    // Separator styles of ToString.
    static constexpr int kNoSeparator = 0;
    static constexpr int kColonSeparator = 1;
    static constexpr int kDashSeparator = 2;

    // All bytes 0.
    MACaddress();
    explicit MACaddress(const Bytes& bytes);
    MACaddress(const MACaddress& other);
    MACaddress& operator=(const MACaddress& other);

    // Set all bytes to 0.
    void Init();
    void Clear();
    // Copy the six bytes of another address, or the given bytes.
    void Assign(const MACaddress& other);
    void Copy(const Bytes& bytes);

    // Reads "00:1A:2B:3C:4D:5E" (runs of ":" count as one) or "001A2B3C4D5E", in either case. An empty text
    // gives the empty address. Anything else throws flstd::CException "MACaddress: parse error" and leaves
    // the address empty.
    void Parse(const std::wstring& text);

    // The bytes as two hexadecimal digits each, separated by ":" (kColonSeparator), "-" (kDashSeparator) or
    // nothing (any other style), in upper case when `upperCase` is set.
    static std::wstring ToString(const Bytes& bytes, int separatorStyle, bool upperCase);
    std::wstring ToString(int separatorStyle, bool upperCase) const;

    // Whether the first three bytes, the vendor prefix (the organisationally unique identifier of IEEE 802),
    // are equal.
    static bool HasSameVendorPrefix(const MACaddress& a, const MACaddress& b);

    const Bytes& GetBytes() const { return m_bytes; }
    // All bytes are 0.
    bool IsEmpty() const;

    friend bool operator==(const MACaddress& a, const MACaddress& b) { return a.m_bytes == b.m_bytes; }

private:
    Bytes m_bytes{};
};
