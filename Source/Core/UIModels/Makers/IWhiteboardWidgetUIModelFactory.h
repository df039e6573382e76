#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace flbasesession {
class ISessionFeatureWhiteboard;
}

namespace flclientbase {
class IDispatcher;
}

namespace flsettings {
class ISettings;
}

namespace fluimodels {

// Makes the models of the whiteboard widget. Not built yet: a stand-in the widget models will fill.
class IWhiteboardWidgetUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IWhiteboardWidgetUIModelFactory>(
        std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard, uint32_t sessionId,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher)>;

    virtual ~IWhiteboardWidgetUIModelFactory();
};

// Empty when whiteboard, settings or frontendDispatcher is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IWhiteboardWidgetUIModelFactory> CreateWhiteboardWidgetUIModelFactory(
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard, uint32_t sessionId,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher);
// Installs the creator (an empty one restores the default).
void SetWhiteboardWidgetUIModelFactoryCreator(IWhiteboardWidgetUIModelFactory::Creator creator);

}  // namespace fluimodels
