#pragma once

#include <atomic>
#include <cstdint>

namespace flstd::detail {

// The state every slot record of a signal shares, whatever the slot's argument list: whether the slot still
// takes part in emissions, and whether any emission has reached it yet. The record itself is owned by the
// subscriber's connection handle; signals only hold weak references to it.
class SignalSlotBase {
public:
    SignalSlotBase() = default;
    SignalSlotBase(const SignalSlotBase&) = delete;
    SignalSlotBase& operator=(const SignalSlotBase&) = delete;

    bool IsConnected() const noexcept { return m_connected.load() != 0; }
    void MarkDisconnected() noexcept { m_connected.store(0); }

    // Sets the invoked flag and tells whether it was set before.
    bool MarkInvoked() noexcept { return m_invoked.exchange(1) != 0; }
    bool WasInvoked() const noexcept { return m_invoked.load() != 0; }

protected:
    ~SignalSlotBase() = default;

private:
    std::atomic<uint8_t> m_connected{1};
    std::atomic<uint8_t> m_invoked{0};
};

}  // namespace flstd::detail
