#include "Core/Settings/Configuration/InterProcessConfigurationHub.h"

#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"

namespace flconfiguration {

InterProcessConfigurationHub::InterProcessConfigurationHub() = default;

InterProcessConfigurationHub::~InterProcessConfigurationHub() = default;

void InterProcessConfigurationHub::SetInterProcess(
    std::weak_ptr<flinterprocessbase::IInterProcessBase> interProcess, uint32_t destinationMask) {
    std::lock_guard lock(m_channelMutex);
    m_interProcess = std::move(interProcess);
    m_destinationMask = destinationMask;
}

bool InterProcessConfigurationHub::HandleCommand(const flhelper::BCommand& command) {
    if (ConfigurationCommand::IsDelivery(command)) return HandleFeatureConfigurationCommand(command);
    const auto eventCode = ConfigurationCommand::GetEventCode(command);
    if (eventCode == ConfigurationCommand::EventFeatureConfiguration) {
        const auto delivery = ConfigurationCommand::ParseFeatureConfiguration(command);
        if (delivery) return HandleFeatureConfigurationCommand(*delivery);
        FL_LOG(LogLevelWarning,
               L"InterProcessConfigurationHub::HandleCommand: malformed feature configuration");
        return false;
    }
    if (eventCode) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(L"InterProcessConfigurationHub::HandleCommand: event %1% ignored") % *eventCode);
    } else {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(L"InterProcessConfigurationHub::HandleCommand: command %1%/%2% ignored") %
                static_cast<int>(command.GetCommandClass()) % static_cast<int>(command.GetCommandType()));
    }
    return false;
}

void InterProcessConfigurationHub::SendConfigurationCommand(flhelper::BCommand& command) {
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess;
    uint32_t destinationMask = 0;
    {
        std::lock_guard lock(m_channelMutex);
        interProcess = m_interProcess.lock();
        destinationMask = m_destinationMask;
    }
    if (!interProcess) return;
    if (interProcess->SendCommand(command, destinationMask, nullptr, SendTimeoutSeconds, false) == 0) {
        FL_LOG_FORMAT(LogLevelWarning,
                      boost::wformat(L"InterProcessConfigurationHub: configuration event %1% not sent") %
                          ConfigurationCommand::GetEventCode(command).value_or(0));
    }
}

}  // namespace flconfiguration
