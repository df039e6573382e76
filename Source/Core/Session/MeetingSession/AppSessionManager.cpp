#include "Core/Session/MeetingSession/AppSessionManager.h"

#include <utility>

namespace flapplication {

namespace {

class InertAppSessionManager : public AppSessionManager {
public:
    void Initialize(std::shared_ptr<flsettings::ISettings>,
                    std::shared_ptr<flbasesession::IAbstractConnectionFactory>,
                    std::shared_ptr<AbstractSessionFactory>,
                    std::shared_ptr<flshared::ISessionHistoryManager>, std::shared_ptr<LoginFactory>,
                    std::shared_ptr<void>, std::shared_ptr<void>, std::shared_ptr<MeetingLoginStateHandler>,
                    std::shared_ptr<flinterprocessbase::IInterProcessBase>,
                    std::shared_ptr<flcreativesystem::ICreativeBackend>, uint16_t) override {}
    void SetAccount(std::shared_ptr<flaccount::IAccount>) override {}
    void ShutDown(bool) override {}
};

AppSessionManager::Creator& Installed() {
    static AppSessionManager::Creator creator;
    return creator;
}

}  // namespace

AppSessionManager::~AppSessionManager() = default;

std::shared_ptr<AppSessionManager> AppSessionManager::Create() {
    if (Installed()) return Installed()();
    return std::make_shared<InertAppSessionManager>();
}

void AppSessionManager::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flapplication
