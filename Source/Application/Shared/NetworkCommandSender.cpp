#include "Application/Shared/NetworkCommandSender.h"

#include <utility>

namespace flshared {

NetworkCommandSender::NetworkCommandSender(std::shared_ptr<CPseudoSocket> socket)
    : m_socket(std::move(socket)) {}

NetworkCommandSender::~NetworkCommandSender() = default;

bool NetworkCommandSender::SendCommand(flhelper::BCommand& command, Callback callback) {
    if (!m_socket) return false;
    return m_socket->Send(command, Channel, CPseudoSocket::NetworkProcessType, std::move(callback), 0);
}

bool NetworkCommandSender::IsEnabled() const { return m_socket && m_socket->IsEnabled(); }

void NetworkCommandSender::SetEnabled(bool enabled) {
    if (m_socket) m_socket->SetEnabled(enabled);
}

}  // namespace flshared
