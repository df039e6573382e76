#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"

namespace flconfiguration {

// The configuration handler's end of the IPC channel, registered with the IPC hub for class 1, type 110. It
// keeps which process (OS session, process type) registered which feature, passes decision data and the
// other configuration events to the configuration hub, and sends each feature's configuration to the
// processes registered for it.
class ConfigurationIPCCommandHandler {
public:
    // Sends a command to one process.
    using SendFunction =
        std::function<void(flhelper::BCommand& command, uint32_t osSession, uint32_t processType)>;
    // Hands a configuration command into the configuration hub.
    using ConfigurationCommandFunction = std::function<void(const flhelper::BCommand& command)>;

    ConfigurationIPCCommandHandler();

    void SetSendFunction(SendFunction send);
    void SetConfigurationCommandFunction(ConfigurationCommandFunction function);

    // A configuration command from a process. Registrations (events 4 and 5) are kept here; decision data,
    // login and session events (1, 2, 3, 8) go to the configuration hub. False for anything else, which is
    // logged and dropped.
    bool HandleCommand(const flhelper::BCommand& command, uint32_t osSession, uint32_t processType);

    // The process has gone: drops every registration it held.
    void HandleProcessDisconnect(const uint32_t& osSession, const uint32_t& processType);

    // Sends the delivery (class 6, type 37) to every process registered for its feature, wrapped in a
    // configuration command (event 6). Returns the number of processes it went to.
    size_t DeliverFeatureConfiguration(const flhelper::BCommand& delivery);

    // The features the process registered, ascending.
    std::vector<uint32_t> GetRegistrations(uint32_t osSession, uint32_t processType) const;

private:
    using ProcessKey = std::pair<uint32_t, uint32_t>;

    mutable std::mutex m_mutex;
    std::map<ProcessKey, std::set<uint32_t>> m_registrations;
    SendFunction m_send;
    ConfigurationCommandFunction m_configurationCommand;
};

}  // namespace flconfiguration
