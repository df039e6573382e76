#include "Platform/AppKit/FLMainWindowMeetingJoinViewModelFactoryImpl.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLMainWindowMeetingJoinViewModelFactoryImpl>
FLMainWindowMeetingJoinViewModelFactoryImpl::initWithUIModel(
    std::shared_ptr<flmeetingjoinuimodel::IMeetingJoinUIModel> uiModel, std::wstring joinButtonText) {
    auto object = std::make_shared<FLMainWindowMeetingJoinViewModelFactoryImpl>();
    object->m_uiModel = std::move(uiModel);
    object->m_joinButtonText = std::move(joinButtonText);
    return object;
}

std::shared_ptr<FLMainWindowMeetingJoinViewModel>
FLMainWindowMeetingJoinViewModelFactoryImpl::newMainWindowMeetingJoinViewModel() const {
    return FLMainWindowMeetingJoinViewModel::initWithUIModel(m_uiModel, m_joinButtonText);
}

}  // namespace flplatform
