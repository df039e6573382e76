#pragma once

#include <boost/signals2/connection.hpp>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Management/ClientBase/Bridging/AssociatedConnectionSet.h"
#include "Core/Management/ClientBase/Bridging/ConnectionSetOwner.h"

namespace flclientbase {

// The object's connection set, created on first use; concurrent first users get the same set. It lives as
// long as the object.
AssociatedConnectionSet& GetAssociatedConnectionSet(ConnectionSetOwner& object);

// Keeps the connection until the object goes, then disconnects it.
void AttachSignalsConnection(ConnectionSetOwner& object, const boost::signals2::connection& connection);

// Takes the handle over (the caller's is left empty) and keeps it until the object goes.
void AttachSignalConnectionWrapper(ConnectionSetOwner& object, flstd::SignalConnection&& connection);

}  // namespace flclientbase
