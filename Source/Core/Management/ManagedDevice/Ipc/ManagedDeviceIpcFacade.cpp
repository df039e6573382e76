#include "Core/Management/ManagedDevice/Ipc/ManagedDeviceIpcFacade.h"

#include <utility>

#include "Core/InterProcess/Base/PrioritizedHandler.h"

namespace MDv2 {

namespace {

// What the IPC dispatcher sees of a managed-device handler: it holds the handler weakly, so a registration
// never keeps the handler alive, and answers false once the handler is gone.
class IpcCommandHandlerInternal : public flinterprocessbase::IIpcCommandHandler {
public:
    explicit IpcCommandHandlerInternal(std::weak_ptr<Dependencies::IManagedDeviceIpcCommandHandler> handler)
        : m_handler(std::move(handler)) {}

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) override {
        const auto handler = m_handler.lock();
        if (!handler) return false;
        return handler->HandleIpcCommand(std::move(command));
    }

private:
    std::weak_ptr<Dependencies::IManagedDeviceIpcCommandHandler> m_handler;
};

}  // namespace

ManagedDeviceIpcFacade::ManagedDeviceIpcFacade(
    const std::shared_ptr<flinterprocessbase::IInterProcessBase>& interProcess)
    : m_interProcess(interProcess) {}

void ManagedDeviceIpcFacade::SendCommand(flhelper::BCommand& command, uint32_t processMask,
                                         AnswerFunction answer) {
    const auto interProcess = m_interProcess.lock();
    if (!interProcess) return;

    // The receiver tells a failed request by the empty command alone.
    flinterprocessbase::IInterProcessBase::ResultCallback wrapper =
        [answer = std::move(answer)](const flhelper::BCommand& reply, uint8_t /*result*/) {
            if (answer) answer(reply);
        };
    interProcess->SendCommand(command, processMask, std::move(wrapper), /*timeoutSeconds=*/0,
                              /*onlyToInitialised=*/false);
}

std::shared_ptr<flinterprocessbase::IIpcCommandHandler> ManagedDeviceIpcFacade::RegisterCommandHandler(
    uint8_t commandClass, const std::set<uint8_t>& commandTypes,
    std::weak_ptr<Dependencies::IManagedDeviceIpcCommandHandler> handler) {
    const auto interProcess = m_interProcess.lock();
    if (!interProcess) return nullptr;

    auto internal = std::make_shared<IpcCommandHandlerInternal>(std::move(handler));
    flinterprocessbase::PrioritizedHandler entry;
    entry.priority = HandlerPriority;
    entry.handler = internal;
    interProcess->RegisterHandler(commandClass, commandTypes, entry);
    return internal;
}

}  // namespace MDv2
