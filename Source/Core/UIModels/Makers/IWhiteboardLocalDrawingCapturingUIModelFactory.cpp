#include "Core/UIModels/Makers/IWhiteboardLocalDrawingCapturingUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertWhiteboardLocalDrawingCapturingUIModelFactory
    : public IWhiteboardLocalDrawingCapturingUIModelFactory {};

InstallableCreator<IWhiteboardLocalDrawingCapturingUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IWhiteboardLocalDrawingCapturingUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IWhiteboardLocalDrawingCapturingUIModelFactory::~IWhiteboardLocalDrawingCapturingUIModelFactory() = default;

std::shared_ptr<IWhiteboardLocalDrawingCapturingUIModelFactory>
CreateWhiteboardLocalDrawingCapturingUIModelFactory(
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard) {
    if (!whiteboard) return {};
    return Installed().Create<InertWhiteboardLocalDrawingCapturingUIModelFactory>(std::move(whiteboard));
}

void SetWhiteboardLocalDrawingCapturingUIModelFactoryCreator(
    IWhiteboardLocalDrawingCapturingUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
