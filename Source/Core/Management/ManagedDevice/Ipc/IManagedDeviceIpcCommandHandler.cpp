#include "Core/Management/ManagedDevice/Ipc/IManagedDeviceIpcCommandHandler.h"

namespace MDv2::Dependencies {

IManagedDeviceIpcCommandHandler::~IManagedDeviceIpcCommandHandler() = default;

}  // namespace MDv2::Dependencies
