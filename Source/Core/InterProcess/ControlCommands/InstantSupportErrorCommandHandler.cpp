#include "Core/InterProcess/ControlCommands/InstantSupportErrorCommandHandler.h"

#include <utility>

namespace flgui {

namespace {

class InertInstantSupportErrorCommandHandler : public InstantSupportErrorCommandHandler {};

InstantSupportErrorCommandHandler::Creator& Installed() {
    static InstantSupportErrorCommandHandler::Creator creator;
    return creator;
}

}  // namespace

InstantSupportErrorCommandHandler::~InstantSupportErrorCommandHandler() = default;

std::shared_ptr<InstantSupportErrorCommandHandler> InstantSupportErrorCommandHandler::Create(
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (Installed()) return Installed()(std::move(interProcess));
    return std::make_shared<InertInstantSupportErrorCommandHandler>();
}

void InstantSupportErrorCommandHandler::SetCreator(Creator creator) { Installed() = std::move(creator); }

bool InstantSupportErrorCommandHandler::HandleIpcCommand(std::shared_ptr<flhelper::BCommand> /*command*/) {
    return false;
}

}  // namespace flgui
