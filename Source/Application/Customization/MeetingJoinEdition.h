#pragma once

namespace flapplication {

// The edition ids of this program: the meeting-join edition, and the same edition customised.
inline constexpr unsigned MeetingJoinEditionId = 10;
inline constexpr unsigned CustomizedMeetingJoinEditionId = 11;

// Sets the process-wide edition id to 11 when the program runs with a custom configuration, else to 10.
void SetMeetingJoinEdition(bool customized);

}  // namespace flapplication
