#include "Core/InterProcess/ControlCommands/FLControlCommandIPCHandler.h"

#include <utility>

namespace flapplication {

namespace {

class InertControlCommandIPCHandler : public FLControlCommandIPCHandler {};

FLControlCommandIPCHandler::Creator& Installed() {
    static FLControlCommandIPCHandler::Creator creator;
    return creator;
}

}  // namespace

FLControlCommandIPCHandler::~FLControlCommandIPCHandler() = default;

std::shared_ptr<FLControlCommandIPCHandler> FLControlCommandIPCHandler::Create(
    const flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>>& interProcess) {
    if (Installed()) return Installed()(interProcess);
    return std::make_shared<InertControlCommandIPCHandler>();
}

void FLControlCommandIPCHandler::SetCreator(Creator creator) { Installed() = std::move(creator); }

bool FLControlCommandIPCHandler::HandleIpcCommand(std::shared_ptr<flhelper::BCommand> /*command*/) {
    return false;
}

}  // namespace flapplication
