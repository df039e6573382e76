#include "Core/Backend/Vocabulary/ProviderVocabulary.h"

#include <array>
#include <string_view>

namespace {

template <std::size_t N>
std::string NameOrNumber(const std::array<std::string_view, N>& names, uint32_t value) {
    return value < names.size() ? std::string(names[value]) : std::to_string(value);
}

}  // namespace

std::string AuditEventVerbToString(uint32_t verb) {
    static constexpr std::array<std::string_view, 18> names{
        "Created",  "Updated",  "Deleted",           "JoinedCompany",   "Started", "Ended",
        "Joined",   "Left",     "Switched",          "Paused",          "Resumed", "Sent",
        "Received", "Incoming", "ParticipantJoined", "ParticipantLeft", "Added",   "Shared"};
    return NameOrNumber(names, verb);
}

std::string AuditObjectTypeToString(uint32_t objectType) {
    // clang-format off
    static constexpr std::array<std::string_view, 18> names{
        "User", "Device", "Policy", "Group", "UserProperties", "OwnUserProfile",
        "HostModule", "ScriptToken", "Account", "TFA", "Session", "DisableRemoteInput",
        "ShowBlackScreen", "Side", "SessionRecording", "File", "UserPermissions", "DisableLocalInput"};
    // clang-format on
    return NameOrNumber(names, objectType);
}
