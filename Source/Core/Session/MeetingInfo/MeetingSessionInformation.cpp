#include "Core/Session/MeetingInfo/MeetingSessionInformation.h"

#include <utility>

namespace flmeetingsession {

MeetingSessionInformation::MeetingSessionInformation(std::wstring meetingGuid, std::wstring routerIpAddress,
                                                     flhelper::ParticipantIdentifier localParticipant)
    : m_meetingGuid(std::move(meetingGuid)),
      m_routerIpAddress(std::move(routerIpAddress)),
      m_localParticipant(localParticipant) {}

}  // namespace flmeetingsession
