#pragma once

#include <atomic>
#include <memory>

#include "Core/Management/ClientBase/Bridging/AssociatedConnectionSet.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flclientbase {

// The base of a view-side object that keeps signal connections for its life (GetAssociatedConnectionSet,
// AttachSignalsConnection, AttachSignalConnectionWrapper). The connections end when this base part is
// destroyed, that is after the derived object's own members: a derived class whose slots may run on other
// threads and touch those members disconnects in its own destructor first.
class ConnectionSetOwner {
public:
    ConnectionSetOwner() = default;
    virtual ~ConnectionSetOwner();

    ConnectionSetOwner(const ConnectionSetOwner&) = delete;
    ConnectionSetOwner& operator=(const ConnectionSetOwner&) = delete;

private:
    friend AssociatedConnectionSet& GetAssociatedConnectionSet(ConnectionSetOwner& object);

    // Read without the lock first; created once under it.
    std::atomic<AssociatedConnectionSet*> m_connectionSet{nullptr};
    flplatform::AnnotatedMutex m_connectionSetMutex{"ConnectionSetOwner"};
    std::unique_ptr<AssociatedConnectionSet> m_ownedConnectionSet FL_GUARDED_BY(m_connectionSetMutex);
};

}  // namespace flclientbase
