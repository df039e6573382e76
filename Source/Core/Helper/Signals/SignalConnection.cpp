#include "Core/Helper/Signals/SignalConnection.h"

#include <utility>

namespace flstd {

SignalConnection::SignalConnection(std::shared_ptr<detail::SignalSlotBase> slot) noexcept
    : m_slot(std::move(slot)) {}

SignalConnection::~SignalConnection() { Disconnect(); }

SignalConnection& SignalConnection::operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
        Disconnect();
        m_slot = std::move(other.m_slot);
    }
    return *this;
}

void SignalConnection::Disconnect() noexcept {
    if (m_slot) {
        // Clearing the flag matters when an emission under way still holds the record for a moment: later
        // emissions must not pick it up again.
        m_slot->MarkDisconnected();
        m_slot.reset();
    }
}

bool SignalConnection::IsConnected() const noexcept { return m_slot && m_slot->IsConnected(); }

}  // namespace flstd
