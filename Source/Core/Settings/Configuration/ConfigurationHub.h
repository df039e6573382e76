#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Settings/Configuration/IConfigurationHub.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flconfiguration {

// The base of the hubs: keeps the process's decision data and the feature registrations, sends both to the
// configuration handler in the configuration command forms and hands delivered items to the registered
// adapters. Every operation may be called from any thread; the hub serialises its own state and never calls
// out (sender, adapters) while holding its lock.
class ConfigurationHub : public IConfigurationHub {
public:
    // Sends one configuration command towards the configuration handler.
    using CommandSender = std::function<void(flhelper::BCommand& command)>;

    ConfigurationHub();
    ~ConfigurationHub() override;

    ConfigurationHub(const ConfigurationHub&) = delete;
    ConfigurationHub& operator=(const ConfigurationHub&) = delete;

    void SetDecisionDataValue(const std::map<uint32_t, DecisionDataValue>& values) override;
    void ClearDecisionDataValue(const std::vector<uint32_t>& types) override;
    bool RegisterFeature(uint32_t featureId, const std::shared_ptr<ConfigurationAdapter>& adapter) override;
    void UnregisterFeature(uint32_t featureId, const ConfigurationAdapter* adapter) override;

    // Stores the values (an empty value removes its type) and forwards them. Types the command form cannot
    // carry are logged and dropped.
    void SetDecisionDataValueInternal(const std::map<uint32_t, DecisionDataValue>& values);
    void ClearDecisionDataValueInternal(const std::vector<uint32_t>& types);

    // A copy of the stored decision data.
    std::map<uint32_t, DecisionDataValue> GetDecisionDataValues() const;
    // The features with at least one live registration, ascending.
    std::vector<uint32_t> GetRegisteredFeatures() const;

    // The channel to the configuration handler was (re-)initialised: sends every feature registration again.
    void HandleIPCConnect();

    // A delivery (class 6, type 37): hands the item to the adapters registered for its feature. False when
    // the command is malformed or no adapter takes it.
    bool HandleFeatureConfigurationCommand(const flhelper::BCommand& command);

    // Where the base sends its configuration commands; without a sender they are dropped.
    void SetCommandSender(CommandSender sender);

protected:
    // Sends towards the configuration handler. The base uses the command sender.
    virtual void SendConfigurationCommand(flhelper::BCommand& command);

private:
    struct Registration {
        const ConfigurationAdapter* adapter = nullptr;
        std::weak_ptr<ConfigurationAdapter> weak;
    };

    // Guards the hub's state only: the sender and the adapters are called with it released (each call-out
    // asserts so), so they may call back into the hub.
    mutable flplatform::AnnotatedMutex m_mutex{"ConfigurationHub"};
    std::map<uint32_t, DecisionDataValue> m_decisionData FL_GUARDED_BY(m_mutex);
    std::map<uint32_t, std::vector<Registration>> m_registrations FL_GUARDED_BY(m_mutex);
    CommandSender m_sender FL_GUARDED_BY(m_mutex);
};

}  // namespace flconfiguration
