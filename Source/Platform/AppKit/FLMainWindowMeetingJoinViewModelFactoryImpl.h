#pragma once

#include <memory>
#include <string>

#include "Platform/AppKit/FLMainWindowMeetingJoinViewModel.h"

namespace flmeetingjoinuimodel {
class IMeetingJoinUIModel;
}

namespace flplatform {

// Makes meeting-join view models over one meeting-join UI model.
class FLMainWindowMeetingJoinViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLMainWindowMeetingJoinViewModelFactoryImpl> initWithUIModel(
        std::shared_ptr<flmeetingjoinuimodel::IMeetingJoinUIModel> uiModel, std::wstring joinButtonText);

    const std::shared_ptr<flmeetingjoinuimodel::IMeetingJoinUIModel>& uiModel() const { return m_uiModel; }
    const std::wstring& joinButtonText() const { return m_joinButtonText; }

    // A new meeting-join view model over what this factory keeps.
    std::shared_ptr<FLMainWindowMeetingJoinViewModel> newMainWindowMeetingJoinViewModel() const;

private:
    std::shared_ptr<flmeetingjoinuimodel::IMeetingJoinUIModel> m_uiModel;
    std::wstring m_joinButtonText;
};

}  // namespace flplatform
