#include "Core/Session/MeetingSession/IMeetingEndpointClient.h"

namespace flmeetingsession {

IMeetingEndpointClient::~IMeetingEndpointClient() = default;

}  // namespace flmeetingsession
