#include "Platform/AppKit/FLMeetingInvitationViewModelFactory.h"

namespace flplatform {

FLMeetingInvitationViewModelFactory::~FLMeetingInvitationViewModelFactory() = default;

}  // namespace flplatform
