#include "Platform/AppKit/FLWidgetVideoViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLWidgetVideoViewModelFactoryImpl> FLWidgetVideoViewModelFactoryImpl::initWithUIModelFactory(
    std::shared_ptr<fluimodels::IVideoWidgetUIModelFactory> uiModelFactory,
    std::shared_ptr<FLMeetingInvitationViewModelFactory> invitationViewModelFactory) {
    auto object = std::make_shared<FLWidgetVideoViewModelFactoryImpl>();
    object->m_uiModelFactory = std::move(uiModelFactory);
    object->m_invitationViewModelFactory = std::move(invitationViewModelFactory);
    return object;
}

}  // namespace flplatform
