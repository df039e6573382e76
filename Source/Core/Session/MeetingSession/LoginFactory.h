#pragma once

#include <functional>
#include <memory>
#include <string>

namespace flmodellocator {
class IBackendRoot;
}
namespace flshared {
class ISessionHistoryManager;
}
namespace flcreativesystem {
class ICreativeBackend;
}
namespace flsessionoutgoing {
class TemporaryAuthentcationPasswordManager;
}

namespace flapplication {

// Makes the login objects of outgoing meeting sessions. Not built yet: a stand-in the meeting sessions
// will fill.
class LoginFactory {
public:
    using Creator = std::function<std::shared_ptr<LoginFactory>(
        std::shared_ptr<flmodellocator::IBackendRoot>, std::shared_ptr<void>, std::shared_ptr<void>,
        std::shared_ptr<void>, std::shared_ptr<flshared::ISessionHistoryManager>,
        std::shared_ptr<flsessionoutgoing::TemporaryAuthentcationPasswordManager>, std::shared_ptr<void>,
        std::shared_ptr<flcreativesystem::ICreativeBackend>, const std::wstring&)>;

    virtual ~LoginFactory();

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<LoginFactory> Create(
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
        std::shared_ptr<void> passwordProviderFactory, std::shared_ptr<void> reservedD,
        std::shared_ptr<void> userConfirmation,
        std::shared_ptr<flshared::ISessionHistoryManager> sessionHistory,
        std::shared_ptr<flsessionoutgoing::TemporaryAuthentcationPasswordManager> temporaryPasswordManager,
        std::shared_ptr<void> reservedC, std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
        const std::wstring& secondaryConfigurationId);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);
};

}  // namespace flapplication
