#pragma once

#include <memory>

namespace flaccount {
class IAccount;
}
namespace flsettings {
class ISettings;
}
namespace flguibackend {
class IBehavioralStatisticsHandler;
}

namespace flmodellocator {

// The user-interface backend's service locator: hands out the backend's objects to the application. The
// root's builder fills them; any of them may be empty.
class IBackendRoot {
public:
    virtual ~IBackendRoot();

    virtual std::shared_ptr<flaccount::IAccount> GetAccount() const = 0;
    // The process-wide settings.
    virtual std::shared_ptr<flsettings::ISettings> GetSettings() const = 0;
    // A further backend object; empty in this edition.
    virtual std::shared_ptr<void> GetOptionalBackendObject() const = 0;
    virtual std::shared_ptr<void> GetFirstService() const = 0;
    virtual std::shared_ptr<void> GetConsoleLauncherHelper() const = 0;
    virtual std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> GetBehavioralStatisticsHandler()
        const = 0;
    // Shuts the backend down.
    virtual void ShutDown() = 0;
};

}  // namespace flmodellocator
