#pragma once

#include <functional>
#include <memory>

namespace flbasesession {
class ISessionFeatureWhiteboard;
}

namespace fluimodels {

// Makes the models with which the host captures the whiteboard's local drawing. Not built yet: a stand-in the
// widget models will fill.
class IWhiteboardLocalDrawingCapturingUIModelFactory {
public:
    using Creator = std::function<std::shared_ptr<IWhiteboardLocalDrawingCapturingUIModelFactory>(
        std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard)>;

    virtual ~IWhiteboardLocalDrawingCapturingUIModelFactory();
};

// Empty when whiteboard is missing (the creator is then not asked).
// Through the installed creator; without one, a factory that makes nothing.
std::shared_ptr<IWhiteboardLocalDrawingCapturingUIModelFactory>
CreateWhiteboardLocalDrawingCapturingUIModelFactory(
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard);
// Installs the creator (an empty one restores the default).
void SetWhiteboardLocalDrawingCapturingUIModelFactoryCreator(
    IWhiteboardLocalDrawingCapturingUIModelFactory::Creator creator);

}  // namespace fluimodels
