#include "Core/Session/MeetingSession/LoginFactory.h"

#include <utility>

namespace flapplication {

namespace {

class InertLoginFactory : public LoginFactory {
public:
};

LoginFactory::Creator& Installed() {
    static LoginFactory::Creator creator;
    return creator;
}

}  // namespace

LoginFactory::~LoginFactory() = default;

std::shared_ptr<LoginFactory> LoginFactory::Create(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot, std::shared_ptr<void> passwordProviderFactory,
    std::shared_ptr<void> reservedD, std::shared_ptr<void> userConfirmation,
    std::shared_ptr<flshared::ISessionHistoryManager> sessionHistory,
    std::shared_ptr<flsessionoutgoing::TemporaryAuthentcationPasswordManager> temporaryPasswordManager,
    std::shared_ptr<void> reservedC, std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
    const std::wstring& secondaryConfigurationId) {
    if (Installed())
        return Installed()(std::move(backendRoot), std::move(passwordProviderFactory), std::move(reservedD),
                           std::move(userConfirmation), std::move(sessionHistory),
                           std::move(temporaryPasswordManager), std::move(reservedC),
                           std::move(creativeBackend), secondaryConfigurationId);
    return std::make_shared<InertLoginFactory>();
}

void LoginFactory::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flapplication
