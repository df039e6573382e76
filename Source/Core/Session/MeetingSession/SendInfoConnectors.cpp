#include "Core/Session/MeetingSession/SendInfoConnectors.h"

#include <utility>

namespace flapplication {

namespace {

class InertSendInfoConnectors : public SendInfoConnectors {
public:
};

SendInfoConnectors::Creator& Installed() {
    static SendInfoConnectors::Creator creator;
    return creator;
}

}  // namespace

SendInfoConnectors::~SendInfoConnectors() = default;

std::shared_ptr<SendInfoConnectors> SendInfoConnectors::Create() {
    if (Installed()) return Installed()();
    return std::make_shared<InertSendInfoConnectors>();
}

void SendInfoConnectors::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flapplication
