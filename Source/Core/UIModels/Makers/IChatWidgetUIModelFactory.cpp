#include "Core/UIModels/Makers/IChatWidgetUIModelFactory.h"

#include <utility>

namespace fluimodels {

namespace {

class InertChatWidgetUIModelFactory : public IChatWidgetUIModelFactory {};

IChatWidgetUIModelFactory::Creator& InstalledChatWidgetUIModelFactory() {
    static IChatWidgetUIModelFactory::Creator creator;
    return creator;
}

}  // namespace

IChatWidgetUIModelFactory::~IChatWidgetUIModelFactory() = default;

std::shared_ptr<IChatWidgetUIModelFactory> CreateChatWidgetUIModelFactory(
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flbasesession::ISessionFeatureChat> chat) {
    if (!frontendDispatcher || !settings || !chat) return {};
    if (InstalledChatWidgetUIModelFactory())
        return InstalledChatWidgetUIModelFactory()(std::move(frontendDispatcher), std::move(settings),
                                                   std::move(chat));
    return std::make_shared<InertChatWidgetUIModelFactory>();
}

void SetChatWidgetUIModelFactoryCreator(IChatWidgetUIModelFactory::Creator creator) {
    InstalledChatWidgetUIModelFactory() = std::move(creator);
}

}  // namespace fluimodels
