#include "Core/Session/MeetingSession/MeetingLoginStateHandler.h"

#include <utility>

namespace flapplication {

namespace {

class InertMeetingLoginStateHandler : public MeetingLoginStateHandler {
public:
};

MeetingLoginStateHandler::Creator& Installed() {
    static MeetingLoginStateHandler::Creator creator;
    return creator;
}

}  // namespace

MeetingLoginStateHandler::~MeetingLoginStateHandler() = default;

std::shared_ptr<MeetingLoginStateHandler> MeetingLoginStateHandler::Create() {
    if (Installed()) return Installed()();
    return std::make_shared<InertMeetingLoginStateHandler>();
}

void MeetingLoginStateHandler::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flapplication
