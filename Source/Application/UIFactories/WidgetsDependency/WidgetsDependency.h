#pragma once

#include <memory>

#include "Application/UIFactories/WidgetsDependency/IWidgetsDependency.h"

namespace fluimodels {

// Holds the eight pointers it is built from and hands them out unchanged; it never changes afterwards.
class WidgetsDependency final : public IWidgetsDependency {
public:
    WidgetsDependency(
        std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
        std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher,
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> accountPictureCache,
        std::shared_ptr<IParticipantActions> participantActions,
        std::shared_ptr<void> secondOptionalDependency, std::shared_ptr<void> thirdOptionalDependency);

    std::shared_ptr<flmodellocator::IBackendRoot> GetBackendRoot() const override;
    std::shared_ptr<flclientbase::IDispatcher> GetFrontendDispatcher() const override;
    std::shared_ptr<flsettings::ISettings> GetSettings() const override;
    std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> GetAccountPictureCache()
        const override;
    std::shared_ptr<IParticipantActions> GetParticipantActions() const override;
    std::shared_ptr<void> GetThirdOptionalDependency() const override;
    std::shared_ptr<void> GetSecondOptionalDependency() const override;
    std::shared_ptr<flcreativesystem::ICreativeBackend> GetCreativeBackend() const override;

private:
    const std::shared_ptr<flmodellocator::IBackendRoot> m_backendRoot;
    const std::shared_ptr<flcreativesystem::ICreativeBackend> m_creativeBackend;
    const std::shared_ptr<flclientbase::IDispatcher> m_frontendDispatcher;
    const std::shared_ptr<flsettings::ISettings> m_settings;
    const std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> m_accountPictureCache;
    const std::shared_ptr<IParticipantActions> m_participantActions;
    const std::shared_ptr<void> m_secondOptionalDependency;
    const std::shared_ptr<void> m_thirdOptionalDependency;
};

}  // namespace fluimodels
