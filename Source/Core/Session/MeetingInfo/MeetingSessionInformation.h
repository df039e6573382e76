#pragma once

#include <string>

#include "Core/Helper/Participant/ParticipantIdentifier.h"

namespace flmeetingsession {

// What a meeting session knows about the meeting it runs: the meeting's GUID text, the IP address text of
// the router that carries it and the local participant's identifier. The meeting session fills it while it
// is set up; meeting monitoring reads it when its chain is made. A plain value, copied freely.
class MeetingSessionInformation {
public:
    MeetingSessionInformation() = default;
    MeetingSessionInformation(std::wstring meetingGuid, std::wstring routerIpAddress,
                              flhelper::ParticipantIdentifier localParticipant);

    const std::wstring& GetMeetingGuid() const { return m_meetingGuid; }
    const std::wstring& GetRouterIpAddress() const { return m_routerIpAddress; }
    flhelper::ParticipantIdentifier GetLocalParticipantIdentifier() const { return m_localParticipant; }

    void SetMeetingGuid(const std::wstring& meetingGuid) { m_meetingGuid = meetingGuid; }
    void SetRouterIpAddress(const std::wstring& routerIpAddress) { m_routerIpAddress = routerIpAddress; }
    void SetLocalParticipantIdentifier(flhelper::ParticipantIdentifier localParticipant) {
        m_localParticipant = localParticipant;
    }

private:
    std::wstring m_meetingGuid;
    std::wstring m_routerIpAddress;
    flhelper::ParticipantIdentifier m_localParticipant;
};

}  // namespace flmeetingsession
