#include "Core/InterProcess/Base/INetworkIPCCommandHandler.h"

namespace flinterprocessbase {

INetworkIPCCommandHandler::~INetworkIPCCommandHandler() = default;

}  // namespace flinterprocessbase
