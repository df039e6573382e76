#pragma once

namespace flplatform {

// Makes the view models with which a meeting window invites others to the meeting. The meeting windows
// of this edition get none (an empty pointer); the video widget keeps what it is given.
class FLMeetingInvitationViewModelFactory {
public:
    virtual ~FLMeetingInvitationViewModelFactory();
};

}  // namespace flplatform
