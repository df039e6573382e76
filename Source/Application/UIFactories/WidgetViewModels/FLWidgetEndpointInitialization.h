#pragma once

#include <memory>
#include <utility>

#include "Platform/AppKit/FLMeetingInvitationViewModelFactory.h"
#include "Platform/AppKit/FLWidgetAbstractViewModelFactory.h"

namespace fluimodels {
class IBehavioralStatisticsUIAdapter;
class IWidgetsDependency;
}  // namespace fluimodels

namespace flapplication {

// What the widget view-model factories of a meeting keep on either side: the widgets dependency, the
// session's endpoint of that side (held weakly, so the factories never keep the session alive), the
// statistics adapter and the invitation view-model factory. Each side adds its create operations.
template <typename Endpoint>
class FLWidgetEndpointInitialization : public flplatform::FLWidgetAbstractViewModelFactory {
public:
    const std::shared_ptr<flplatform::FLMeetingInvitationViewModelFactory>& invitationViewModelFactory()
        const {
        return m_invitationViewModelFactory;
    }
    const std::shared_ptr<fluimodels::IWidgetsDependency>& widgetsDependency() const {
        return m_widgetsDependency;
    }
    const std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter>& statisticsUIAdapter() const {
        return m_statisticsUIAdapter;
    }

protected:
    FLWidgetEndpointInitialization(
        std::shared_ptr<fluimodels::IWidgetsDependency> widgetsDependency, std::weak_ptr<Endpoint> endpoint,
        std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter> statisticsUIAdapter,
        std::shared_ptr<flplatform::FLMeetingInvitationViewModelFactory> invitationViewModelFactory)
        : m_invitationViewModelFactory(std::move(invitationViewModelFactory)),
          m_widgetsDependency(std::move(widgetsDependency)),
          m_endpoint(std::move(endpoint)),
          m_statisticsUIAdapter(std::move(statisticsUIAdapter)) {}

    const std::weak_ptr<Endpoint>& endpoint() const { return m_endpoint; }

private:
    std::shared_ptr<flplatform::FLMeetingInvitationViewModelFactory> m_invitationViewModelFactory;
    std::shared_ptr<fluimodels::IWidgetsDependency> m_widgetsDependency;
    std::weak_ptr<Endpoint> m_endpoint;
    std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter> m_statisticsUIAdapter;
};

}  // namespace flapplication
