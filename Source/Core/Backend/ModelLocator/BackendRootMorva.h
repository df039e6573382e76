#pragma once

#include <memory>

#include "Core/Backend/ModelLocator/IBackendRoot.h"

namespace flmodellocator::Detail {

// The backend root of all editions. Its builder fills the members; the backend's services are not built
// yet, so a member may stay empty (the settings are the process-wide ones).
class BackendRootMorva : public IBackendRoot {
public:
    BackendRootMorva() = default;
    ~BackendRootMorva() override;

    std::shared_ptr<flaccount::IAccount> GetAccount() const override { return account; }
    std::shared_ptr<flsettings::ISettings> GetSettings() const override { return settings; }
    std::shared_ptr<void> GetOptionalBackendObject() const override { return optionalBackendObject; }
    std::shared_ptr<void> GetFirstService() const override { return firstService; }
    std::shared_ptr<void> GetConsoleLauncherHelper() const override { return consoleLauncherHelper; }
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> GetBehavioralStatisticsHandler()
        const override {
        return behavioralStatisticsHandler;
    }
    // Drops the members; a second call does nothing.
    void ShutDown() override;

    std::shared_ptr<flaccount::IAccount> account;
    std::shared_ptr<flsettings::ISettings> settings;
    std::shared_ptr<void> optionalBackendObject;
    std::shared_ptr<void> firstService;
    std::shared_ptr<void> consoleLauncherHelper;
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> behavioralStatisticsHandler;
};

}  // namespace flmodellocator::Detail
