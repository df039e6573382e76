#include "Core/Settings/Configuration/ClientFeatureConfigurationAdapter.h"

#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"

namespace flclientbase::ClientFeatureConfigurationHandler {

std::shared_ptr<ClientFeatureConfigurationAdapter> ClientFeatureConfigurationAdapter::Create(
    std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<flasyncwrapper::IIOService> ioService,
    std::shared_ptr<flconfiguration::IConfigurationHub> hub) {
    auto adapter = std::make_shared<ClientFeatureConfigurationAdapter>(std::move(settings),
                                                                       std::move(ioService), std::move(hub));
    adapter->SetConfigurationCallback([weak = std::weak_ptr<ClientFeatureConfigurationAdapter>(adapter)] {
        if (auto self = weak.lock()) self->OnConfiguration();
    });
    adapter->RegisterForFeature();
    return adapter;
}

ClientFeatureConfigurationAdapter::ClientFeatureConfigurationAdapter(
    std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<flasyncwrapper::IIOService> ioService,
    std::shared_ptr<flconfiguration::IConfigurationHub> hub)
    : ConfigurationAdapter(FeatureId, std::move(hub), std::move(ioService)),
      m_settings(std::move(settings)) {}

ClientFeatureConfigurationAdapter::~ClientFeatureConfigurationAdapter() = default;

std::map<uint32_t, uint8_t> ClientFeatureConfigurationAdapter::GetItemTypes() const { return {}; }

void ClientFeatureConfigurationAdapter::OnConfiguration() {
    FL_LOG_FORMAT(LogLevelDebug,
                  boost::wformat(L"ClientFeatureConfigurationAdapter: configuration with %1% items") %
                      GetDecisionData().size());
}

}  // namespace flclientbase::ClientFeatureConfigurationHandler
