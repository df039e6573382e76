#pragma once

#include <memory>
#include <optional>
#include <string>

namespace flplatform {

class FLMainWindowMeetingJoinViewModel;

// Joins the preset meeting at start through its meeting-join view model.
class FLAutoJoinMeetingViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLAutoJoinMeetingViewModelFactoryImpl> initWithPredefinedMeetingId(
        std::optional<std::wstring> predefinedMeetingId,
        std::optional<std::wstring> predefinedMeetingPassword,
        std::shared_ptr<FLMainWindowMeetingJoinViewModel> joinViewModel);

    const std::optional<std::wstring>& predefinedMeetingId() const { return m_predefinedMeetingId; }
    const std::optional<std::wstring>& predefinedMeetingPassword() const {
        return m_predefinedMeetingPassword;
    }
    const std::shared_ptr<FLMainWindowMeetingJoinViewModel>& joinViewModel() const { return m_joinViewModel; }

private:
    std::optional<std::wstring> m_predefinedMeetingId;
    std::optional<std::wstring> m_predefinedMeetingPassword;
    std::shared_ptr<FLMainWindowMeetingJoinViewModel> m_joinViewModel;
};

}  // namespace flplatform
