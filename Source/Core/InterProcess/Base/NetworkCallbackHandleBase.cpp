#include "Core/InterProcess/Base/NetworkCallbackHandleBase.h"

#include <utility>

namespace flinterprocessbase {

NetworkCallbackHandleBase::NetworkCallbackHandleBase(flstd::SignalConnection connection) noexcept
    : m_connection(std::move(connection)) {}

NetworkCallbackHandleBase::~NetworkCallbackHandleBase() { m_connection.Disconnect(); }

void NetworkCallbackHandleBase::Release() { m_connection.Disconnect(); }

}  // namespace flinterprocessbase
