#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/Settings/Configuration/DecisionDataValue.h"

namespace flconfiguration {

class IConfigurationHub;

// The process-wide configuration controller of the network side. It holds the secure network, the features
// registered through it and the hub it hands decision data to; it sends nothing on its own. Start, Stop and
// Shutdown may be called in any order and any number of times.
class ConfigurationController {
public:
    explicit ConfigurationController(std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork);
    ~ConfigurationController();

    ConfigurationController(const ConfigurationController&) = delete;
    ConfigurationController& operator=(const ConfigurationController&) = delete;

    // Makes the process-wide controller on the secure network. An existing controller is kept (logged).
    static void Create(std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork);
    // When the controller exists, connects it to its event source.
    static void Start();
    // When the controller exists, stops it, clears its registrations and destroys it.
    static void Stop();
    // Final shutdown: as Stop. Also the reset of the process-wide state for tests.
    static void Shutdown();
    // The process-wide controller, or null.
    static std::shared_ptr<ConfigurationController> Get();

    bool IsConnected() const;
    const std::shared_ptr<flsecurenetwork::ISecureNetwork>& GetSecureNetwork() const {
        return m_secureNetwork;
    }

    // The hub the controller hands decision data to (held weakly).
    void SetConfigurationHub(std::weak_ptr<IConfigurationHub> hub);
    // Hands the values to the hub; false when there is none.
    bool HandOverDecisionData(const std::map<uint32_t, DecisionDataValue>& values);

    void AddRegistration(uint32_t featureId);
    void RemoveRegistration(uint32_t featureId);
    std::set<uint32_t> GetRegistrations() const;

private:
    void Connect();
    void Disconnect();

    const std::shared_ptr<flsecurenetwork::ISecureNetwork> m_secureNetwork;
    mutable std::mutex m_mutex;
    bool m_connected = false;
    std::weak_ptr<IConfigurationHub> m_hub;
    std::set<uint32_t> m_registrations;
};

}  // namespace flconfiguration
