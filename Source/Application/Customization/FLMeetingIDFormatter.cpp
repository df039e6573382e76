#include "Application/Customization/FLMeetingIDFormatter.h"

#include "Core/Helper/Meeting/MeetingId.h"

namespace flapplication {

std::optional<std::wstring> FLMeetingIDFormatter::validateID(const std::wstring& meetingId) const {
    if (!flhelper::MeetingId::IsMeetingIdText(meetingId)) return std::nullopt;
    return meetingId;
}

}  // namespace flapplication
