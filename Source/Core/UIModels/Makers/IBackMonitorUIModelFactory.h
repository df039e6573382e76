#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class ISessionFeatureLocalScreen;
}

namespace flclientbase {
class IDispatcher;
}

namespace flsettings {
class ISettings;
}

namespace fluimodels {

// Makes the models of the back-monitor widget, which shows the host what the participants see. Not built yet:
// a stand-in the widget models will fill.
class IBackMonitorUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IBackMonitorUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flbasesession::ISessionFeatureLocalScreen> localScreen,
        std::shared_ptr<flsettings::ISettings> settings)>;

    virtual ~IBackMonitorUIModelFactory();
};

// Empty when frontendDispatcher, localScreen or settings is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IBackMonitorUIModelFactory> CreateBackMonitorUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flbasesession::ISessionFeatureLocalScreen> localScreen,
    std::shared_ptr<flsettings::ISettings> settings);
// Installs the creator (an empty one restores the default).
void SetBackMonitorUIModelFactoryCreator(IBackMonitorUIModelFactory::Creator creator);

}  // namespace fluimodels
