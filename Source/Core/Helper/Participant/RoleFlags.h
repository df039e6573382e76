#pragma once

#include <cstdint>
#include <string>

namespace flhelper {

// The role flags of a participant: a 32-bit mask, one bit per role.
enum class ParticipantType : uint32_t {
    Unknown = 0,
    Presenter = 1,
    Spectator = 2,
    Organizer = 4,
    Conferencee = 8,
    SipClient = 16,
    Recorder = 32,
};

// Plain bit operations on the 32-bit word.
constexpr ParticipantType operator|(ParticipantType a, ParticipantType b) {
    return static_cast<ParticipantType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr ParticipantType operator&(ParticipantType a, ParticipantType b) {
    return static_cast<ParticipantType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr ParticipantType operator~(ParticipantType a) {
    return static_cast<ParticipantType>(~static_cast<uint32_t>(a));
}
constexpr ParticipantType& operator|=(ParticipantType& a, ParticipantType b) { return a = a | b; }
constexpr ParticipantType& operator&=(ParticipantType& a, ParticipantType b) { return a = a & b; }

namespace RoleFlags {

// The role numbers: 0 Unknown, 1 Presenter, 2 Spectator, 3 Organizer, 4 Conferencee, 5 SipClient, 6 Recorder.
constexpr uint32_t RoleUnknown = 0;

// The role number of the lowest set flag among 1, 2, 4, 8, 16 and 32 (1 to 6); 0 when none of them is set.
uint32_t GetPrimaryRole(uint32_t flags);
inline uint32_t GetPrimaryRole(ParticipantType flags) { return GetPrimaryRole(static_cast<uint32_t>(flags)); }

// The names of the set flags, in the order Presenter, Spectator, Organizer, Conferencee, SipClient, Recorder,
// separated by ", ", each preceded by "Role_" when `withPrefix` is set; "Unknown" (or "Role_Unknown") when
// none is set. 5 gives "Presenter, Organizer".
std::wstring ToString(uint32_t flags, bool withPrefix = false);
inline std::wstring ToString(ParticipantType flags, bool withPrefix = false) {
    return ToString(static_cast<uint32_t>(flags), withPrefix);
}

}  // namespace RoleFlags
}  // namespace flhelper
