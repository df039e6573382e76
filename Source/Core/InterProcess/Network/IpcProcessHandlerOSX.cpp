#include "Core/InterProcess/Network/IpcProcessHandlerOSX.h"

#include <utility>

#include "Core/InterProcess/Network/IInterProcessNetwork.h"

namespace flnetwork {

IpcProcessHandlerOSX::IpcProcessHandlerOSX(std::shared_ptr<flinterprocessbase::IInterProcessNetwork> hub)
    : m_hub(std::move(hub)) {}

IpcProcessHandlerOSX::~IpcProcessHandlerOSX() = default;

bool IpcProcessHandlerOSX::HandleIpcCommand(
    std::shared_ptr<flhelper::BCommand> /*command*/,
    std::shared_ptr<flprocessconnector::IProcessConnector> /*connector*/) {
    return false;
}

}  // namespace flnetwork
