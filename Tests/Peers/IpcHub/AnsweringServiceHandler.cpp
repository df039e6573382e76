#include "Peers/IpcHub/AnsweringServiceHandler.h"

#include <utility>

#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Network/IInterProcessNetwork.h"
#include "Core/InterProcess/ProcessConnector/IProcessConnector.h"

namespace fltest {

namespace {

constexpr uint8_t ParamSenderType = 243;
constexpr uint8_t ParamAnsweredId = 250;
constexpr uint8_t ParamCommandId = 255;

}  // namespace

AnsweringServiceHandler::AnsweringServiceHandler(std::weak_ptr<flinterprocessbase::IInterProcessNetwork> hub,
                                                 Observer observer)
    : m_hub(std::move(hub)), m_observer(std::move(observer)) {}

bool AnsweringServiceHandler::HandleIpcCommand(
    std::shared_ptr<flhelper::BCommand> command,
    std::shared_ptr<flprocessconnector::IProcessConnector> connector) {
    const auto hub = m_hub.lock();
    if (!command || !connector || !hub) return false;
    flhelper::BCommand answer(command->GetCommandType(), command->GetCommandClass());
    answer.AddParamUInt32(ParamAnsweredId, command->GetParamUInt32(ParamCommandId).second);
    const auto senderType = static_cast<uint32_t>(command->GetParamInt32(ParamSenderType).second);
    const auto session = static_cast<uint32_t>(connector->GetSessionId());
    if (!hub->SendCommand(answer, senderType, session, true)) return false;
    if (m_observer) {
        m_observer("answered " + std::to_string(command->GetCommandClass()) + "." +
                   std::to_string(command->GetCommandType()));
    }
    return true;
}

}  // namespace fltest
