#include "Core/UIModels/Makers/IChatWidgetUIModelFactory.h"

#include <utility>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {

namespace {

class InertChatWidgetUIModelFactory : public IChatWidgetUIModelFactory {};

InstallableCreator<IChatWidgetUIModelFactory::Creator>& Installed() {
    static InstallableCreator<IChatWidgetUIModelFactory::Creator> creator;
    return creator;
}

}  // namespace

IChatWidgetUIModelFactory::~IChatWidgetUIModelFactory() = default;

std::shared_ptr<IChatWidgetUIModelFactory> CreateChatWidgetUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flbasesession::ISessionFeatureChat> chat) {
    if (!AllPresent(frontendDispatcher, settings, chat)) return {};
    return Installed().Create<InertChatWidgetUIModelFactory>(std::move(frontendDispatcher),
                                                             std::move(settings), std::move(chat));
}

void SetChatWidgetUIModelFactoryCreator(IChatWidgetUIModelFactory::Creator creator) {
    Installed().Install(std::move(creator));
}

}  // namespace fluimodels
