#pragma once

#include <functional>
#include <memory>

namespace flclientbase {
class IDispatcher;
}
namespace flcreativesystem {
class ICreativeBackend;
}
namespace flsettings {
class ISettings;
}

namespace fluimodels {

class ICreativeMessageBoxUIModel;

// Makes the models that listen for creatives to show; makes its creative message-box model on construction.
// Not built yet: a stand-in the application's UI models will fill.
class ICreativeListenerUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<ICreativeListenerUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
        std::shared_ptr<flsettings::ISettings> settings)>;

    virtual ~ICreativeListenerUIModelFactory();

    // The creative message-box model made on construction.
    virtual std::shared_ptr<ICreativeMessageBoxUIModel> GetCreativeMessageBoxUIModel() const = 0;
};

// The factory over the front-end dispatcher, the creative backend and the settings. Through the installed
// creator; without one, a factory that does nothing.
std::shared_ptr<ICreativeListenerUIModelFactory> CreateCreativeListenerUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
    std::shared_ptr<flsettings::ISettings> settings);
// Installs the creator (an empty one restores the default).
void SetCreativeListenerUIModelFactoryCreator(ICreativeListenerUIModelFactory::Creator creator);

}  // namespace fluimodels
