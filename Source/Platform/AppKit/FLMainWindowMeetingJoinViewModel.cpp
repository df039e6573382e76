#include "Platform/AppKit/FLMainWindowMeetingJoinViewModel.h"

#include <utility>

namespace flplatform {

std::shared_ptr<FLMainWindowMeetingJoinViewModel> FLMainWindowMeetingJoinViewModel::initWithUIModel(
    std::shared_ptr<flmeetingjoinuimodel::IMeetingJoinUIModel> uiModel, std::wstring joinButtonText) {
    auto object = std::make_shared<FLMainWindowMeetingJoinViewModel>();
    object->m_uiModel = std::move(uiModel);
    object->m_joinButtonText = std::move(joinButtonText);
    return object;
}

}  // namespace flplatform
