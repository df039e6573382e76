#pragma once

#include <cstdint>
#include <string>

namespace flhelper {

// The reasons for which a session or connection ends, as sent in end-session commands and kept by the
// session code.
struct tEndSession {
    enum tReason : int32_t {
        Invalid = 0,
        UserDisconnect = 1,
        FLConnectFailed = 2,
        PartnerDisconnected_WithError = 3,
        PartnerDisconnected_OldVersion = 4,
        KeepAliveTimeout = 5,
        SessionTimeout = 6,
        UnspecifiedError = 7,
        LogoffUser = 8,
        ShutdownFerrolink = 9,
        GoingOffline = 10,
        PlannedDisconnect = 11,
        IPC_Error = 12,
        PartnerDidNotConnectToRouter = 13,
        DisconnectSwitchToUDP = 14,
        DisconnectSwitchToMeeting = 15,
        InvalidMeetingID = 16,
        MeetingAccessDenied = 17,
        // 18 has no name: peers may still send it, and it prints as its number.
        ParticipantNotGracefullyRemoved = 19,
        MeetingPresenterDisconnect = 20,
        MeetingPresenterTimeout = 21,
        TooMuchDataOnRouter = 22,
        UserDisconnectedByOtherUser = 23,
        EncryptionFailed = 24,
        GUICheckFailed = 25,
        LoginFailed = 26,
        LockedMeetingRejected = 27,
        TimeoutAfterInactivity = 28,
        InvalidDataOnUdpConnection = 29,
        MeetingRestartedAfterModeratorRejoin = 30,
        LastOrganizerKilled = 31,
        SessionSwitchDuringAuthentication = 32,
        AuthenticationTimeout = 33,
    };
};

// The name of an end reason for log lines and messages between processes; a value without a name gives
// its signed decimal text (34 gives "34", -1 gives "-1").
std::wstring DisconnectReasonToString(int32_t reason);

}  // namespace flhelper
