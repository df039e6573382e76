#include "Core/Management/ClientBase/Bridging/AssociatedConnections.h"

#include <memory>
#include <utility>

#include "Platform/Threads/MutexLock.h"

namespace flclientbase {

AssociatedConnectionSet& GetAssociatedConnectionSet(ConnectionSetOwner& object) {
    if (AssociatedConnectionSet* set = object.m_connectionSet.load(std::memory_order_acquire)) return *set;
    flplatform::MutexLock lock(object.m_connectionSetMutex);
    // Asked again under the lock: another thread may have created it meanwhile.
    if (!object.m_ownedConnectionSet) {
        object.m_ownedConnectionSet = std::make_unique<AssociatedConnectionSet>();
        object.m_connectionSet.store(object.m_ownedConnectionSet.get(), std::memory_order_release);
    }
    return *object.m_ownedConnectionSet;
}

void AttachSignalsConnection(ConnectionSetOwner& object, const boost::signals2::connection& connection) {
    GetAssociatedConnectionSet(object).addObject(
        SignalsConnection::signalsConnectionWithConnection(connection));
}

void AttachSignalConnectionWrapper(ConnectionSetOwner& object, flstd::SignalConnection&& connection) {
    GetAssociatedConnectionSet(object).addObject(
        std::make_shared<FLSignalConnectionWrapper>(std::move(connection)));
}

}  // namespace flclientbase
