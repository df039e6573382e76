#pragma once

#include <memory>

#include "Core/Session/MeetingSession/IMeetingSessionPart.h"
#include "Core/Session/SessionManagement/ISessionEndpointClient.h"

namespace flmeetingsession {

// The endpoint of a meeting session in the participant's (outgoing) role; the session side hands it out
// through its base interface.
class IMeetingEndpointClient : public flbasesession::ISessionEndpointClient {
public:
    ~IMeetingEndpointClient() override;

    // The part of the meeting session that the video widget takes; may be empty.
    virtual std::shared_ptr<IMeetingSessionPart> GetMeetingSessionPart() const = 0;
};

}  // namespace flmeetingsession
