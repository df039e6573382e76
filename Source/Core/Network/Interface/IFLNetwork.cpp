#include "Core/Network/Interface/IFLNetwork.h"

namespace flnetwork {

IFLNetwork::~IFLNetwork() = default;

}  // namespace flnetwork
