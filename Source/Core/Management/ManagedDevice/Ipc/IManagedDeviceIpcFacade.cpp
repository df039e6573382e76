#include "Core/Management/ManagedDevice/Ipc/IManagedDeviceIpcFacade.h"

namespace MDv2::Dependencies {

IManagedDeviceIpcFacade::~IManagedDeviceIpcFacade() = default;

}  // namespace MDv2::Dependencies
