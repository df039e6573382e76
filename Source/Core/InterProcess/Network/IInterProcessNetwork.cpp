#include "Core/InterProcess/Network/IInterProcessNetwork.h"

namespace flinterprocessbase {

IInterProcessNetwork::~IInterProcessNetwork() = default;

}  // namespace flinterprocessbase
