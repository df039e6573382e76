#include "Core/UIModels/Makers/IWhiteboardLocalDrawingUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertWhiteboardLocalDrawingUIModelFactory : public IWhiteboardLocalDrawingUIModelFactory {};

InstallableCreator<IWhiteboardLocalDrawingUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IWhiteboardLocalDrawingUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IWhiteboardLocalDrawingUIModelFactory::~IWhiteboardLocalDrawingUIModelFactory() = default;

std::shared_ptr<IWhiteboardLocalDrawingUIModelFactory> CreateWhiteboardLocalDrawingUIModelFactory(
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings) {
    if (!AllPresent(whiteboard, frontendDispatcher, settings)) return {};
    return Installed().Create<InertWhiteboardLocalDrawingUIModelFactory>(
        std::move(whiteboard), std::move(frontendDispatcher), std::move(settings));
}

void SetWhiteboardLocalDrawingUIModelFactoryCreator(IWhiteboardLocalDrawingUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
