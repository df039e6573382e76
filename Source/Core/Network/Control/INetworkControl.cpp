#include "Core/Network/Control/INetworkControl.h"

namespace flnetwork {

INetworkControl::~INetworkControl() = default;

}  // namespace flnetwork
