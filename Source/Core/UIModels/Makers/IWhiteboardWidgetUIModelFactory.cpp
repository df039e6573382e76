#include "Core/UIModels/Makers/IWhiteboardWidgetUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertWhiteboardWidgetUIModelFactory : public IWhiteboardWidgetUIModelFactory {};

InstallableCreator<IWhiteboardWidgetUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IWhiteboardWidgetUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IWhiteboardWidgetUIModelFactory::~IWhiteboardWidgetUIModelFactory() = default;

std::shared_ptr<IWhiteboardWidgetUIModelFactory> CreateWhiteboardWidgetUIModelFactory(
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard, uint32_t sessionId,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher) {
    if (!AllPresent(whiteboard, settings, frontendDispatcher)) return {};
    return Installed().Create<InertWhiteboardWidgetUIModelFactory>(
        std::move(whiteboard), sessionId, std::move(settings), std::move(frontendDispatcher));
}

void SetWhiteboardWidgetUIModelFactoryCreator(IWhiteboardWidgetUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
