#include "Core/Session/MeetingSession/AbstractConnectionFactoryLegacy.h"

#include <utility>

namespace flapplication {

namespace {

class InertAbstractConnectionFactoryLegacy : public AbstractConnectionFactoryLegacy {
public:
    void SetBackendRoot(std::shared_ptr<flmodellocator::IBackendRoot>) override {}
    void SetMeetingLoginStateHandler(std::shared_ptr<MeetingLoginStateHandler>) override {}
};

AbstractConnectionFactoryLegacy::Creator& Installed() {
    static AbstractConnectionFactoryLegacy::Creator creator;
    return creator;
}

}  // namespace

AbstractConnectionFactoryLegacy::~AbstractConnectionFactoryLegacy() = default;

std::shared_ptr<AbstractConnectionFactoryLegacy> AbstractConnectionFactoryLegacy::Create(
    std::shared_ptr<flsettings::ISettings> settings,
    std::weak_ptr<flinstantsupport::IInstantSupportObserver> observer,
    std::shared_ptr<flshared::ISessionHistoryManager> sessionHistory,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess, uint16_t connectionValue,
    int32_t modeValue, std::pair<uint32_t, uint32_t> pairValue) {
    if (Installed())
        return Installed()(std::move(settings), std::move(observer), std::move(sessionHistory),
                           std::move(interProcess), connectionValue, modeValue, std::move(pairValue));
    return std::make_shared<InertAbstractConnectionFactoryLegacy>();
}

void AbstractConnectionFactoryLegacy::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flapplication
