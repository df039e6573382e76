#pragma once

#include <memory>

namespace flapplication {
class FLBriskelCustomizationPropertiesImpl;
}

namespace flplatform {

class FLCreativeStateViewModel;
class FLMainWindowMeetingJoinViewModel;
class FLMainWindowStatusViewModelImpl;
class FLMainWindowVisibilityViewModel;
class FLUIMainMenuBriskelViewModel;

// The main window's view model, made of the view models of its parts.
class FLMainWindowBKViewModelImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLMainWindowBKViewModelImpl> initWithStatusViewModel(
        std::shared_ptr<FLMainWindowStatusViewModelImpl> statusViewModel,
        std::shared_ptr<flapplication::FLBriskelCustomizationPropertiesImpl> customizationProperties,
        std::shared_ptr<FLMainWindowMeetingJoinViewModel> meetingJoinViewModel,
        std::shared_ptr<FLMainWindowVisibilityViewModel> visibilityViewModel,
        std::shared_ptr<FLUIMainMenuBriskelViewModel> mainMenuViewModel,
        std::shared_ptr<FLCreativeStateViewModel> creativeStateViewModel);

    const std::shared_ptr<FLMainWindowStatusViewModelImpl>& statusViewModel() const {
        return m_statusViewModel;
    }
    const std::shared_ptr<flapplication::FLBriskelCustomizationPropertiesImpl>& customizationProperties()
        const {
        return m_customizationProperties;
    }
    const std::shared_ptr<FLMainWindowMeetingJoinViewModel>& meetingJoinViewModel() const {
        return m_meetingJoinViewModel;
    }
    const std::shared_ptr<FLMainWindowVisibilityViewModel>& visibilityViewModel() const {
        return m_visibilityViewModel;
    }
    const std::shared_ptr<FLUIMainMenuBriskelViewModel>& mainMenuViewModel() const {
        return m_mainMenuViewModel;
    }
    const std::shared_ptr<FLCreativeStateViewModel>& creativeStateViewModel() const {
        return m_creativeStateViewModel;
    }

private:
    std::shared_ptr<FLMainWindowStatusViewModelImpl> m_statusViewModel;
    std::shared_ptr<flapplication::FLBriskelCustomizationPropertiesImpl> m_customizationProperties;
    std::shared_ptr<FLMainWindowMeetingJoinViewModel> m_meetingJoinViewModel;
    std::shared_ptr<FLMainWindowVisibilityViewModel> m_visibilityViewModel;
    std::shared_ptr<FLUIMainMenuBriskelViewModel> m_mainMenuViewModel;
    std::shared_ptr<FLCreativeStateViewModel> m_creativeStateViewModel;
};

}  // namespace flplatform
