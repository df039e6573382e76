#include "Core/InterProcess/Base/IIpcCommandHandler.h"

namespace flinterprocessbase {

IIpcCommandHandler::~IIpcCommandHandler() = default;

}  // namespace flinterprocessbase
