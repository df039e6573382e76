#pragma once

#include <memory>

#include "Platform/AppKit/FLMeetingInvitationViewModelFactory.h"

namespace fluimodels {
class IVideoWidgetUIModelFactory;
}

namespace flplatform {

// Makes the view models of the video widget; the invitation factory lets it offer to invite.
class FLWidgetVideoViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLWidgetVideoViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IVideoWidgetUIModelFactory> uiModelFactory,
        std::shared_ptr<FLMeetingInvitationViewModelFactory> invitationViewModelFactory);

    const std::shared_ptr<fluimodels::IVideoWidgetUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }
    const std::shared_ptr<FLMeetingInvitationViewModelFactory>& invitationViewModelFactory() const {
        return m_invitationViewModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IVideoWidgetUIModelFactory> m_uiModelFactory;
    std::shared_ptr<FLMeetingInvitationViewModelFactory> m_invitationViewModelFactory;
};

}  // namespace flplatform
