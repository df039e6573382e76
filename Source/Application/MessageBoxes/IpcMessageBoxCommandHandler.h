#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Std/nn.h"

namespace flinterprocessbase {
class IInterProcessBase;
}
namespace flsettings {
class ISettings;
}
namespace flcreativesystem {
class ICreativeBackend;
}
namespace flguibackend {
class IBehavioralStatisticsHandler;
}

namespace flgui {

// The handler of the message-box commands that the network side sends to the user-interface side. Here
// the handler keeps what it was made with and handles nothing yet; the channel's command dispatcher does
// not exist yet, so nothing is registered with it.
class IpcMessageBoxCommandHandler {
public:
    using CreateObserver = std::function<void(const IpcMessageBoxCommandHandler&)>;

    static std::shared_ptr<IpcMessageBoxCommandHandler> Create(
        flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> interProcess,
        flstd::nn<std::shared_ptr<flsettings::ISettings>> settings,
        std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
        std::weak_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler);

    // Tests only: called with each handler that Create makes; an empty function ends it.
    static void SetCreateObserverForTests(CreateObserver observer);

    IpcMessageBoxCommandHandler(std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
                                std::shared_ptr<flsettings::ISettings> settings,
                                std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
                                std::weak_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler);

    const std::shared_ptr<flinterprocessbase::IInterProcessBase>& InterProcess() const {
        return m_interProcess;
    }
    const std::shared_ptr<flsettings::ISettings>& Settings() const { return m_settings; }
    const std::shared_ptr<flcreativesystem::ICreativeBackend>& CreativeBackend() const {
        return m_creativeBackend;
    }
    const std::weak_ptr<flguibackend::IBehavioralStatisticsHandler>& StatisticsHandler() const {
        return m_statisticsHandler;
    }

private:
    std::shared_ptr<flinterprocessbase::IInterProcessBase> m_interProcess;
    std::shared_ptr<flsettings::ISettings> m_settings;
    std::shared_ptr<flcreativesystem::ICreativeBackend> m_creativeBackend;
    std::weak_ptr<flguibackend::IBehavioralStatisticsHandler> m_statisticsHandler;
};

}  // namespace flgui
