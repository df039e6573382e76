#pragma once

#include <memory>

#include "Core/Session/MeetingSession/IMeetingSessionPart.h"
#include "Core/Session/SessionManagement/ISessionEndpointServer.h"

namespace flmeetingsession {

// The endpoint of a meeting session in the host's (incoming) role; the session side hands it out through its
// base interface.
class IMeetingEndpointServer : public flbasesession::ISessionEndpointServer {
public:
    ~IMeetingEndpointServer() override;

    // The part of the meeting session that the video widget takes; may be empty.
    virtual std::shared_ptr<IMeetingSessionPart> GetMeetingSessionPart() const = 0;
};

}  // namespace flmeetingsession
