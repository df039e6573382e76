#pragma once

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

// Makes the models with which the host draws on the whiteboard locally. Not built yet: a stand-in the widget
// models will fill.
class IWhiteboardLocalDrawingUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IWhiteboardLocalDrawingUIModelFactory>(
        std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard,
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flsettings::ISettings> settings)>;

    virtual ~IWhiteboardLocalDrawingUIModelFactory();
};

// Empty when whiteboard, frontendDispatcher or settings is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IWhiteboardLocalDrawingUIModelFactory> CreateWhiteboardLocalDrawingUIModelFactory(
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings);
// Installs the creator (an empty one restores the default).
void SetWhiteboardLocalDrawingUIModelFactoryCreator(IWhiteboardLocalDrawingUIModelFactory::Creator creator);

}  // namespace fluimodels
