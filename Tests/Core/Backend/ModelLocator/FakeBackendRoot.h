#pragma once

#include <atomic>
#include <memory>

#include "Core/Backend/ModelLocator/IBackendRoot.h"

namespace fltest {

// A backend root that hands out what the test put in its members and counts the calls that matter.
class FakeBackendRoot : public flmodellocator::IBackendRoot {
public:
    std::shared_ptr<flaccount::IAccount> GetAccount() const override { return account; }
    std::shared_ptr<flsettings::ISettings> GetSettings() const override {
        ++getSettingsCalls;
        return settings;
    }
    std::shared_ptr<void> GetOptionalBackendObject() const override { return optionalBackendObject; }
    std::shared_ptr<void> GetFirstService() const override { return firstService; }
    std::shared_ptr<void> GetConsoleLauncherHelper() const override { return consoleLauncherHelper; }
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> GetBehavioralStatisticsHandler()
        const override {
        return behavioralStatisticsHandler;
    }
    void ShutDown() override { ++shutDownCalls; }

    std::shared_ptr<flaccount::IAccount> account;
    std::shared_ptr<flsettings::ISettings> settings;
    std::shared_ptr<void> optionalBackendObject;
    std::shared_ptr<void> firstService;
    std::shared_ptr<void> consoleLauncherHelper;
    std::shared_ptr<flguibackend::IBehavioralStatisticsHandler> behavioralStatisticsHandler;

    mutable std::atomic<int> getSettingsCalls{0};
    std::atomic<int> shutDownCalls{0};
};

}  // namespace fltest
