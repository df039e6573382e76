#include "Core/Session/MeetingSession/IMeetingEndpointServer.h"

namespace flmeetingsession {

IMeetingEndpointServer::~IMeetingEndpointServer() = default;

}  // namespace flmeetingsession
