#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class ISessionFeatureChat;
}

namespace flclientbase {
class IDispatcher;
}

namespace flsettings {
class ISettings;
}

namespace fluimodels {

// Makes the models of the chat widget. Not built yet: a stand-in the widget models will fill.
class IChatWidgetUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IChatWidgetUIModelFactory>(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flbasesession::ISessionFeatureChat> chat)>;

    virtual ~IChatWidgetUIModelFactory();
};

// Empty when frontendDispatcher, settings or chat is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IChatWidgetUIModelFactory> CreateChatWidgetUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flbasesession::ISessionFeatureChat> chat);
// Installs the creator (an empty one restores the default).
void SetChatWidgetUIModelFactoryCreator(IChatWidgetUIModelFactory::Creator creator);

}  // namespace fluimodels
