#pragma once

#include <memory>
#include <string>

namespace flmeetingjoinuimodel {
class IMeetingJoinUIModel;
}

namespace flplatform {

// The main window's meeting-join field and its join button.
class FLMainWindowMeetingJoinViewModel {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLMainWindowMeetingJoinViewModel> initWithUIModel(
        std::shared_ptr<flmeetingjoinuimodel::IMeetingJoinUIModel> uiModel, std::wstring joinButtonText);

    const std::shared_ptr<flmeetingjoinuimodel::IMeetingJoinUIModel>& uiModel() const { return m_uiModel; }
    const std::wstring& joinButtonText() const { return m_joinButtonText; }

private:
    std::shared_ptr<flmeetingjoinuimodel::IMeetingJoinUIModel> m_uiModel;
    std::wstring m_joinButtonText;
};

}  // namespace flplatform
