#include "Core/UIModels/Makers/IWhiteboardWidgetUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertWhiteboardWidgetUIModelFactory : public IWhiteboardWidgetUIModelFactory {};

IWhiteboardWidgetUIModelFactory::Creator& InstalledWhiteboardWidgetUIModelFactory() {
    static IWhiteboardWidgetUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IWhiteboardWidgetUIModelFactory::~IWhiteboardWidgetUIModelFactory() = default;

std::shared_ptr<IWhiteboardWidgetUIModelFactory> CreateWhiteboardWidgetUIModelFactory(
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard, uint32_t sessionId,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher) {
    if (!whiteboard || !settings || !frontendDispatcher) return {};
    if (InstalledWhiteboardWidgetUIModelFactory())
        return InstalledWhiteboardWidgetUIModelFactory()(std::move(whiteboard), sessionId,
                                                         std::move(settings), std::move(frontendDispatcher));
    return std::make_shared<InertWhiteboardWidgetUIModelFactory>();
}

void SetWhiteboardWidgetUIModelFactoryCreator(IWhiteboardWidgetUIModelFactory::Creator creator) {
    InstalledWhiteboardWidgetUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
