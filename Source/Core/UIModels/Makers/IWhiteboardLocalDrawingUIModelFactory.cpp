#include "Core/UIModels/Makers/IWhiteboardLocalDrawingUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertWhiteboardLocalDrawingUIModelFactory : public IWhiteboardLocalDrawingUIModelFactory {};

IWhiteboardLocalDrawingUIModelFactory::Creator& InstalledWhiteboardLocalDrawingUIModelFactory() {
    static IWhiteboardLocalDrawingUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IWhiteboardLocalDrawingUIModelFactory::~IWhiteboardLocalDrawingUIModelFactory() = default;

std::shared_ptr<IWhiteboardLocalDrawingUIModelFactory> CreateWhiteboardLocalDrawingUIModelFactory(
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!whiteboard || !frontendDispatcher || !settings) return {};
    if (InstalledWhiteboardLocalDrawingUIModelFactory())
        return InstalledWhiteboardLocalDrawingUIModelFactory()(
            std::move(whiteboard), std::move(frontendDispatcher), std::move(settings));
    return std::make_shared<InertWhiteboardLocalDrawingUIModelFactory>();
}

void SetWhiteboardLocalDrawingUIModelFactoryCreator(IWhiteboardLocalDrawingUIModelFactory::Creator creator) {
    InstalledWhiteboardLocalDrawingUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
