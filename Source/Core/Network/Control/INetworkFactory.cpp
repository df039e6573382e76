#include "Core/Network/Control/INetworkFactory.h"

namespace flnetwork {

INetworkFactory::~INetworkFactory() = default;

}  // namespace flnetwork
