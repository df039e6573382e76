#include "Core/Management/ClientBase/Callbacks/BCommandCallback.h"

#include <utility>

#include "Core/Helper/Command/BCommand.h"

namespace flclientbase {

BCommandCallback::BCommandCallback(Function function, int processTypes)
    : m_function(std::move(function)), m_processTypes(processTypes) {}

void BCommandCallback::OnTimeout() {
    if (m_function) m_function(flhelper::BCommand(), CallbackResult::Timeout);
}

void BCommandCallback::OnFailure() {
    if (m_function) m_function(flhelper::BCommand(), CallbackResult::Failed);
}

void BCommandCallback::OnReply(const flhelper::BCommand& reply) {
    if (m_function) m_function(reply, CallbackResult::Received);
}

int BCommandCallback::GetProcessTypes() const { return m_processTypes; }

}  // namespace flclientbase
