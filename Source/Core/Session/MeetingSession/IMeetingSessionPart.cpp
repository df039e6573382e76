#include "Core/Session/MeetingSession/IMeetingSessionPart.h"

namespace flmeetingsession {

IMeetingSessionPart::~IMeetingSessionPart() = default;

}  // namespace flmeetingsession
