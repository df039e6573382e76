#include "Core/Helper/SessionEnd/DisconnectReason.h"

#include <array>
#include <string_view>

namespace flhelper {
namespace {

// Indexed by reason; an empty entry has no name.
constexpr std::array<std::wstring_view, 34> kReasonNames = {
    L"Invalid",
    L"UserDisconnect",
    L"FLConnectFailed",
    L"PartnerDisconnected_WithError",
    L"PartnerDisconnected_OldVersion",
    L"KeepAliveTimeout",
    L"SessionTimeout",
    L"UnspecifiedError",
    L"LogoffUser",
    L"ShutdownFerrolink",
    L"GoingOffline",
    L"PlannedDisconnect",
    L"IPC_Error",
    L"PartnerDidNotConnectToRouter",
    L"DisconnectSwitchToUDP",
    L"DisconnectSwitchToMeeting",
    L"InvalidMeetingID",
    L"MeetingAccessDenied",
    L"",
    L"ParticipantNotGracefullyRemoved",
    L"MeetingPresenterDisconnect",
    L"MeetingPresenterTimeout",
    L"TooMuchDataOnRouter",
    L"UserDisconnectedByOtherUser",
    L"EncryptionFailed",
    L"GUICheckFailed",
    L"LoginFailed",
    L"LockedMeetingRejected",
    L"TimeoutAfterInactivity",
    L"InvalidDataOnUdpConnection",
    L"MeetingRestartedAfterModeratorRejoin",
    L"LastOrganizerKilled",
    L"SessionSwitchDuringAuthentication",
    L"AuthenticationTimeout",
};

}  // namespace

std::wstring DisconnectReasonToString(int32_t reason) {
    if (reason >= 0 && static_cast<size_t>(reason) < kReasonNames.size()) {
        const std::wstring_view name = kReasonNames[static_cast<size_t>(reason)];
        if (!name.empty()) return std::wstring(name);
    }
    return std::to_wstring(reason);
}

}  // namespace flhelper
