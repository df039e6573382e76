#include "Application/UIFactories/WidgetsDependency/WidgetsDependency.h"

#include <utility>

namespace fluimodels {

WidgetsDependency::WidgetsDependency(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
    std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> accountPictureCache,
    std::shared_ptr<IParticipantActions> participantActions, std::shared_ptr<void> secondOptionalDependency,
    std::shared_ptr<void> thirdOptionalDependency)
    : m_backendRoot(std::move(backendRoot)),
      m_creativeBackend(std::move(creativeBackend)),
      m_frontendDispatcher(std::move(frontendDispatcher)),
      m_settings(std::move(settings)),
      m_accountPictureCache(std::move(accountPictureCache)),
      m_participantActions(std::move(participantActions)),
      m_secondOptionalDependency(std::move(secondOptionalDependency)),
      m_thirdOptionalDependency(std::move(thirdOptionalDependency)) {}

std::shared_ptr<flmodellocator::IBackendRoot> WidgetsDependency::GetBackendRoot() const {
    return m_backendRoot;
}

std::shared_ptr<flclientbase::IDispatcher> WidgetsDependency::GetFrontendDispatcher() const {
    return m_frontendDispatcher;
}

std::shared_ptr<flsettings::ISettings> WidgetsDependency::GetSettings() const { return m_settings; }

std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache>
WidgetsDependency::GetAccountPictureCache() const {
    return m_accountPictureCache;
}

std::shared_ptr<IParticipantActions> WidgetsDependency::GetParticipantActions() const {
    return m_participantActions;
}

std::shared_ptr<void> WidgetsDependency::GetThirdOptionalDependency() const {
    return m_thirdOptionalDependency;
}

std::shared_ptr<void> WidgetsDependency::GetSecondOptionalDependency() const {
    return m_secondOptionalDependency;
}

std::shared_ptr<flcreativesystem::ICreativeBackend> WidgetsDependency::GetCreativeBackend() const {
    return m_creativeBackend;
}

}  // namespace fluimodels
