#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Core/Settings/Configuration/DecisionDataValue.h"

namespace flconfiguration {

class ConfigurationAdapter;

// A process's configuration hub: it hands decision data about the client to the configuration handler and
// passes each feature's configuration on to the adapters registered for that feature.
class IConfigurationHub {
public:
    virtual ~IConfigurationHub();

    // Sets each value for the own session and forwards them to the configuration handler. An empty value
    // clears its type.
    virtual void SetDecisionDataValue(const std::map<uint32_t, DecisionDataValue>& values) = 0;
    // Removes the types' values here and at the configuration handler.
    virtual void ClearDecisionDataValue(const std::vector<uint32_t>& types) = 0;

    // Delivers the feature's configuration to the adapter from now on. The hub keeps the adapter weakly.
    // False when the adapter is missing.
    virtual bool RegisterFeature(uint32_t featureId,
                                 const std::shared_ptr<ConfigurationAdapter>& adapter) = 0;
    // Ends the adapter's registration; safe to call from the adapter's destructor.
    virtual void UnregisterFeature(uint32_t featureId, const ConfigurationAdapter* adapter) = 0;

protected:
    IConfigurationHub() = default;
    IConfigurationHub(const IConfigurationHub&) = default;
    IConfigurationHub& operator=(const IConfigurationHub&) = default;
};

}  // namespace flconfiguration
