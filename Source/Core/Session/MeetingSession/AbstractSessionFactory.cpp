#include "Core/Session/MeetingSession/AbstractSessionFactory.h"

#include <utility>

namespace flapplication {

namespace {

class InertAbstractSessionFactory : public AbstractSessionFactory {
public:
    void RegisterIncomingSessionFactory(
        std::shared_ptr<flmeetingsession::MeetingIncomingSessionFactory>) override {}
    void RegisterOutgoingSessionFactory(
        std::shared_ptr<flmeetingsession::MeetingOutgoingSessionFactory>) override {}
};

AbstractSessionFactory::Creator& Installed() {
    static AbstractSessionFactory::Creator creator;
    return creator;
}

}  // namespace

AbstractSessionFactory::~AbstractSessionFactory() = default;

std::shared_ptr<AbstractSessionFactory> AbstractSessionFactory::Create(
    std::shared_ptr<AppSessionManager> sessionManager) {
    if (Installed()) return Installed()(std::move(sessionManager));
    return std::make_shared<InertAbstractSessionFactory>();
}

void AbstractSessionFactory::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flapplication
