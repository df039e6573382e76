#include "Core/Management/ManagedDevice/Ipc/IManagedDeviceInterface.h"

namespace MDv2 {

IManagedDeviceInterface::~IManagedDeviceInterface() = default;

}  // namespace MDv2
