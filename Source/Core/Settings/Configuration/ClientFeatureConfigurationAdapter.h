#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Core/Helper/AsyncWrapper/IIOService.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/Settings/Configuration/IConfigurationHub.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flclientbase::ClientFeatureConfigurationHandler {

// The session-feature configuration of the client application. No session feature takes items through it
// yet, so its item table is empty and every delivered item is dropped; it still registers with the hub so
// that the configuration handler knows the client takes feature configuration.
class ClientFeatureConfigurationAdapter : public flconfiguration::ConfigurationAdapter {
public:
    // The feature id under which the adapter registers.
    static constexpr uint32_t FeatureId = 0;

    // Makes the adapter, sets its configuration callback and registers it.
    static std::shared_ptr<ClientFeatureConfigurationAdapter> Create(
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flasyncwrapper::IIOService> ioService,
        std::shared_ptr<flconfiguration::IConfigurationHub> hub);

    ClientFeatureConfigurationAdapter(std::shared_ptr<flsettings::ISettings> settings,
                                      std::shared_ptr<flasyncwrapper::IIOService> ioService,
                                      std::shared_ptr<flconfiguration::IConfigurationHub> hub);
    ~ClientFeatureConfigurationAdapter() override;

    std::map<uint32_t, uint8_t> GetItemTypes() const override;

private:
    void OnConfiguration();

    const std::shared_ptr<flsettings::ISettings> m_settings;
};

}  // namespace flclientbase::ClientFeatureConfigurationHandler
