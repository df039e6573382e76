#pragma once

#include "Core/Helper/Signals/SignalConnection.h"

namespace flinterprocessbase {

// The caller's proof of a registration with one of the inter-process services: it owns the connection of the
// registered slot, so the registration lasts until Release or the handle's destruction, whichever comes
// first. Services derive their handles from it to add what they must undo on release.
class NetworkCallbackHandleBase {
public:
    explicit NetworkCallbackHandleBase(flstd::SignalConnection connection) noexcept;
    NetworkCallbackHandleBase(const NetworkCallbackHandleBase&) = delete;
    NetworkCallbackHandleBase& operator=(const NetworkCallbackHandleBase&) = delete;
    virtual ~NetworkCallbackHandleBase();

    // Ends the registration: the slot is disconnected and released. Calling it again does nothing more here.
    virtual void Release();

    // Whether the slot is still connected.
    bool IsConnected() const noexcept { return m_connection.IsConnected(); }

private:
    flstd::SignalConnection m_connection;
};

}  // namespace flinterprocessbase
