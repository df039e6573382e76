#include "Core/Management/ClientBase/Bridging/FLSignalConnectionWrapper.h"

#include <utility>

namespace flclientbase {

FLSignalConnectionWrapper::FLSignalConnectionWrapper(flstd::SignalConnection&& connection)
    : m_connection(std::move(connection)) {}

FLSignalConnectionWrapper::~FLSignalConnectionWrapper() { disconnectConnection(); }

void FLSignalConnectionWrapper::disconnectConnection() { m_connection.Disconnect(); }

}  // namespace flclientbase
