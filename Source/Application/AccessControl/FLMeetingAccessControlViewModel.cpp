#include "Application/AccessControl/FLMeetingAccessControlViewModel.h"

namespace flapplication {

FLMeetingAccessControlViewModel::~FLMeetingAccessControlViewModel() = default;

}  // namespace flapplication
