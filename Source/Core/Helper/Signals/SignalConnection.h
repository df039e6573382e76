#pragma once

#include <memory>

#include "Core/Helper/Signals/SignalSlotBase.h"

namespace flstd {

// The subscriber's handle of one connection to a flstd::Signal. It holds the only strong reference to the
// slot record (the signal keeps weak references), so the subscription lasts exactly as long as the handle:
// disconnecting, resetting or destroying it ends the subscription. Handles can be moved, not copied.
class SignalConnection {
public:
    SignalConnection() noexcept = default;
    explicit SignalConnection(std::shared_ptr<detail::SignalSlotBase> slot) noexcept;
    ~SignalConnection();

    SignalConnection(SignalConnection&& other) noexcept = default;
    // Ends the subscription this handle held before taking over the other one.
    SignalConnection& operator=(SignalConnection&& other) noexcept;
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;

    // Ends the subscription: the slot is marked disconnected and released. Does nothing on an empty handle.
    void Disconnect() noexcept;

    // Whether the handle holds a slot that is still connected (false after the signal disconnected all
    // slots or was destroyed).
    bool IsConnected() const noexcept;
    explicit operator bool() const noexcept { return IsConnected(); }

private:
    std::shared_ptr<detail::SignalSlotBase> m_slot;
};

}  // namespace flstd
