#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"

namespace flinterprocessbase {
class IInterProcessNetwork;
}

namespace fltest {

// A service-side handler that answers every command it is handed: the answer has the request's class and
// type, parameter 250 = the request's number (255) and goes back through the hub to the sender's process
// type (243) in the sender's OS session. The observer hears "answered <class>.<type>".
class AnsweringServiceHandler : public flinterprocessbase::INetworkIPCCommandHandler {
public:
    using Observer = std::function<void(const std::string&)>;

    AnsweringServiceHandler(std::weak_ptr<flinterprocessbase::IInterProcessNetwork> hub, Observer observer);

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command,
                          std::shared_ptr<flprocessconnector::IProcessConnector> connector) override;

private:
    const std::weak_ptr<flinterprocessbase::IInterProcessNetwork> m_hub;
    const Observer m_observer;
};

}  // namespace fltest
