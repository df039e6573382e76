#include "Core/InterProcess/Network/IIpcConnectionHandler.h"

namespace flnetwork {

IIpcConnectionHandler::~IIpcConnectionHandler() = default;

}  // namespace flnetwork
