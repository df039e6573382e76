#include "Platform/AppKit/FLMainWindowBKViewModelImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLMainWindowBKViewModelImpl> FLMainWindowBKViewModelImpl::initWithStatusViewModel(
    std::shared_ptr<FLMainWindowStatusViewModelImpl> statusViewModel,
    std::shared_ptr<flapplication::FLBriskelCustomizationPropertiesImpl> customizationProperties,
    std::shared_ptr<FLMainWindowMeetingJoinViewModel> meetingJoinViewModel,
    std::shared_ptr<FLMainWindowVisibilityViewModel> visibilityViewModel,
    std::shared_ptr<FLUIMainMenuBriskelViewModel> mainMenuViewModel,
    std::shared_ptr<FLCreativeStateViewModel> creativeStateViewModel) {
    auto object = std::make_shared<FLMainWindowBKViewModelImpl>();
    object->m_statusViewModel = std::move(statusViewModel);
    object->m_customizationProperties = std::move(customizationProperties);
    object->m_meetingJoinViewModel = std::move(meetingJoinViewModel);
    object->m_visibilityViewModel = std::move(visibilityViewModel);
    object->m_mainMenuViewModel = std::move(mainMenuViewModel);
    object->m_creativeStateViewModel = std::move(creativeStateViewModel);
    return object;
}

}  // namespace flplatform
