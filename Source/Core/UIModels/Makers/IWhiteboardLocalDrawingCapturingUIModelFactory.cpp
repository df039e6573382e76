#include "Core/UIModels/Makers/IWhiteboardLocalDrawingCapturingUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertWhiteboardLocalDrawingCapturingUIModelFactory
    : public IWhiteboardLocalDrawingCapturingUIModelFactory {};

IWhiteboardLocalDrawingCapturingUIModelFactory::Creator&
InstalledWhiteboardLocalDrawingCapturingUIModelFactory() {
    static IWhiteboardLocalDrawingCapturingUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IWhiteboardLocalDrawingCapturingUIModelFactory::~IWhiteboardLocalDrawingCapturingUIModelFactory() = default;

std::shared_ptr<IWhiteboardLocalDrawingCapturingUIModelFactory>
CreateWhiteboardLocalDrawingCapturingUIModelFactory(
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard) {
    if (!whiteboard) return {};
    if (InstalledWhiteboardLocalDrawingCapturingUIModelFactory())
        return InstalledWhiteboardLocalDrawingCapturingUIModelFactory()(std::move(whiteboard));
    return std::make_shared<InertWhiteboardLocalDrawingCapturingUIModelFactory>();
}

void SetWhiteboardLocalDrawingCapturingUIModelFactoryCreator(
    IWhiteboardLocalDrawingCapturingUIModelFactory::Creator creator) {
    InstalledWhiteboardLocalDrawingCapturingUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
