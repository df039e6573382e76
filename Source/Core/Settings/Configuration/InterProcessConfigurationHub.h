#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/Settings/Configuration/ConfigurationHub.h"

namespace flconfiguration {

// The hub of a process that reaches the configuration handler over IPC. The IPC object creates it without
// arguments, connects it to its channel and hands it the configuration commands it receives.
class InterProcessConfigurationHub : public ConfigurationHub {
public:
    // How long a configuration command may wait for its target before the channel gives up.
    static constexpr uint32_t SendTimeoutSeconds = 30;

    InterProcessConfigurationHub();
    ~InterProcessConfigurationHub() override;

    // The channel and the process types that host the configuration handler. Without a channel (or once it
    // is gone) configuration commands are dropped.
    void SetInterProcess(std::weak_ptr<flinterprocessbase::IInterProcessBase> interProcess,
                         uint32_t destinationMask);

    // A received configuration command (class 1, type 110): a feature configuration (event 6) is handed to
    // the registered adapters; a bare delivery (class 6, type 37) is accepted as well. Anything else is
    // logged and ignored. Returns true when an adapter took an item.
    bool HandleCommand(const flhelper::BCommand& command);

protected:
    void SendConfigurationCommand(flhelper::BCommand& command) override;

private:
    std::mutex m_channelMutex;
    std::weak_ptr<flinterprocessbase::IInterProcessBase> m_interProcess;
    uint32_t m_destinationMask = 0;
};

}  // namespace flconfiguration
