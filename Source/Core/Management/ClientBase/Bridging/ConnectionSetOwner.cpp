#include "Core/Management/ClientBase/Bridging/ConnectionSetOwner.h"

namespace flclientbase {

ConnectionSetOwner::~ConnectionSetOwner() = default;

}  // namespace flclientbase
