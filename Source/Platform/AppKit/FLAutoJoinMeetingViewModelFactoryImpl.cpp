#include "Platform/AppKit/FLAutoJoinMeetingViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLAutoJoinMeetingViewModelFactoryImpl>
FLAutoJoinMeetingViewModelFactoryImpl::initWithPredefinedMeetingId(
    std::optional<std::wstring> predefinedMeetingId, std::optional<std::wstring> predefinedMeetingPassword,
    std::shared_ptr<FLMainWindowMeetingJoinViewModel> joinViewModel) {
    auto object = std::make_shared<FLAutoJoinMeetingViewModelFactoryImpl>();
    object->m_predefinedMeetingId = std::move(predefinedMeetingId);
    object->m_predefinedMeetingPassword = std::move(predefinedMeetingPassword);
    object->m_joinViewModel = std::move(joinViewModel);
    return object;
}

}  // namespace flplatform
