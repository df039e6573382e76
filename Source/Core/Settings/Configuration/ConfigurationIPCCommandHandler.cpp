#include "Core/Settings/Configuration/ConfigurationIPCCommandHandler.h"

#include <boost/format.hpp>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"

namespace flconfiguration {

ConfigurationIPCCommandHandler::ConfigurationIPCCommandHandler() = default;

void ConfigurationIPCCommandHandler::SetSendFunction(SendFunction send) {
    std::lock_guard lock(m_mutex);
    m_send = std::move(send);
}

void ConfigurationIPCCommandHandler::SetConfigurationCommandFunction(ConfigurationCommandFunction function) {
    std::lock_guard lock(m_mutex);
    m_configurationCommand = std::move(function);
}

bool ConfigurationIPCCommandHandler::HandleCommand(const flhelper::BCommand& command, uint32_t osSession,
                                                   uint32_t processType) {
    const auto eventCode = ConfigurationCommand::GetEventCode(command);
    if (!eventCode) {
        FL_LOG(LogLevelWarning,
               L"ConfigurationIPCCommandHandler::HandleCommand: no configuration command, dropped");
        return false;
    }
    switch (*eventCode) {
        case ConfigurationCommand::EventRegisterFeature:
        case ConfigurationCommand::EventRemoveRegistration: {
            const auto featureId = ConfigurationCommand::GetPayloadUInt32(command);
            if (!featureId) {
                FL_LOG(LogLevelWarning,
                       L"ConfigurationIPCCommandHandler::HandleCommand: registration without feature");
                return false;
            }
            std::lock_guard lock(m_mutex);
            const ProcessKey key{osSession, processType};
            if (*eventCode == ConfigurationCommand::EventRegisterFeature) {
                m_registrations[key].insert(*featureId);
            } else if (const auto found = m_registrations.find(key); found != m_registrations.end()) {
                found->second.erase(*featureId);
                if (found->second.empty()) m_registrations.erase(found);
            }
            return true;
        }
        case ConfigurationCommand::EventSetDecisionData:
        case ConfigurationCommand::EventClearDecisionData:
        case ConfigurationCommand::EventLoginStateChanged:
        case ConfigurationCommand::EventOSSessionEnded: {
            ConfigurationCommandFunction function;
            {
                std::lock_guard lock(m_mutex);
                function = m_configurationCommand;
            }
            if (!function) return false;
            function(command);
            return true;
        }
        default:
            FL_LOG_FORMAT(
                LogLevelWarning,
                boost::wformat(L"ConfigurationIPCCommandHandler::HandleCommand: event %1% dropped") %
                    *eventCode);
            return false;
    }
}

void ConfigurationIPCCommandHandler::HandleProcessDisconnect(const uint32_t& osSession,
                                                             const uint32_t& processType) {
    size_t removed = 0;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_registrations.find(ProcessKey{osSession, processType});
        if (found != m_registrations.end()) {
            removed = found->second.size();
            m_registrations.erase(found);
        }
    }
    FL_LOG_FORMAT(
        LogLevelVerbose,
        boost::wformat(L"ConfigurationIPCCommandHandler::HandleProcessDisconnect(%1%, %2%) removing %3% "
                       L"registrations") %
            osSession % processType % removed);
}

size_t ConfigurationIPCCommandHandler::DeliverFeatureConfiguration(const flhelper::BCommand& delivery) {
    const auto featureId = delivery.GetParamUInt32Optional(ConfigurationCommand::ParamFeatureId);
    if (!ConfigurationCommand::IsDelivery(delivery) || !featureId) {
        FL_LOG(LogLevelWarning,
               L"ConfigurationIPCCommandHandler::DeliverFeatureConfiguration: malformed delivery");
        return 0;
    }
    std::vector<ProcessKey> targets;
    SendFunction send;
    {
        std::lock_guard lock(m_mutex);
        send = m_send;
        for (const auto& [key, features] : m_registrations) {
            if (features.contains(*featureId)) targets.push_back(key);
        }
    }
    if (!send) return 0;
    for (const auto& [osSession, processType] : targets) {
        auto command = ConfigurationCommand::MakeFeatureConfiguration(delivery);
        send(command, osSession, processType);
    }
    return targets.size();
}

std::vector<uint32_t> ConfigurationIPCCommandHandler::GetRegistrations(uint32_t osSession,
                                                                       uint32_t processType) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_registrations.find(ProcessKey{osSession, processType});
    if (found == m_registrations.end()) return {};
    return {found->second.begin(), found->second.end()};
}

}  // namespace flconfiguration
