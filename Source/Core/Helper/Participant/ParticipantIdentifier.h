#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

class BCommand;

// The identity of a participant in a meeting or session: one 64-bit value made of two 32-bit halves (high =
// bits 32 to 63, low = bits 0 to 31). 0 is the invalid identifier; an identifier is valid only when both
// halves are non-zero. In commands it is the 8 bytes of the value, little-endian.
class ParticipantIdentifier {
public:
    // The invalid identifier.
    constexpr ParticipantIdentifier() = default;
    constexpr explicit ParticipantIdentifier(uint64_t value) : m_value(value) {}
    constexpr ParticipantIdentifier(uint32_t high, uint32_t low)
        : m_value((static_cast<uint64_t>(high) << 32) | low) {}

    constexpr uint64_t GetValue() const { return m_value; }
    constexpr uint32_t GetHigh() const { return static_cast<uint32_t>(m_value >> 32); }
    constexpr uint32_t GetLow() const { return static_cast<uint32_t>(m_value); }
    // Both halves non-zero.
    constexpr bool IsValid() const { return GetHigh() != 0 && GetLow() != 0; }

    friend constexpr bool operator==(ParticipantIdentifier a, ParticipantIdentifier b) = default;
    friend constexpr std::strong_ordering operator<=>(ParticipantIdentifier a,
                                                      ParticipantIdentifier b) = default;

    // The 8 bytes of the value, little-endian.
    flstd::ByteArrayWrapper Serialize() const;
    // Stores the 8 bytes under the id, replacing a value there.
    void AddToCommand(BCommand& command, uint8_t id) const;

    // The identifier of exactly 8 bytes; any other length (or a null pointer) gives the invalid identifier.
    static ParticipantIdentifier FromBytes(const uint8_t* data, uint64_t length);
    static ParticipantIdentifier FromByteArray(const flstd::ByteArrayWrapper& bytes);
    // The parameter's identifier when it holds exactly 8 bytes, else the invalid identifier.
    static ParticipantIdentifier FromCommand(const BCommand& command, uint8_t id);

    // "[high,low]", both halves in decimal, e.g. "[12,7]".
    std::wstring ToString() const;

private:
    uint64_t m_value = 0;
};

// The invalid identifier, the same in the whole process.
inline constexpr ParticipantIdentifier InvalidParticipantIdentifier{};

// Prints "[high,low]".
std::wostream& operator<<(std::wostream& stream, const ParticipantIdentifier& identifier);

}  // namespace flhelper

template <>
struct std::hash<flhelper::ParticipantIdentifier> {
    std::size_t operator()(const flhelper::ParticipantIdentifier& identifier) const noexcept {
        return std::hash<uint64_t>{}(identifier.GetValue());
    }
};
