#include "Application/Customization/MeetingJoinEdition.h"

#include "Core/Helper/Version/Edition.h"

namespace flapplication {

void SetMeetingJoinEdition(bool customized) {
    flversion::SetEditionId(customized ? CustomizedMeetingJoinEditionId : MeetingJoinEditionId);
}

}  // namespace flapplication
