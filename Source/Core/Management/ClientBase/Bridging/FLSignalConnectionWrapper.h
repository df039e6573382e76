#pragma once

#include "Core/Helper/Signals/SignalConnection.h"

namespace flclientbase {

// Owns one connection handle of a core signal; the connection ends when the wrapper goes.
class FLSignalConnectionWrapper {
public:
    // Takes the handle over; the caller's handle is left empty.
    explicit FLSignalConnectionWrapper(flstd::SignalConnection&& connection);
    // Disconnects.
    ~FLSignalConnectionWrapper();

    FLSignalConnectionWrapper(const FLSignalConnectionWrapper&) = delete;
    FLSignalConnectionWrapper& operator=(const FLSignalConnectionWrapper&) = delete;

    // Ends the connection; again does nothing.
    void disconnectConnection();

private:
    flstd::SignalConnection m_connection;
};

}  // namespace flclientbase
