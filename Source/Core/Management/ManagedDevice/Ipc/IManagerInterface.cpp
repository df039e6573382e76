#include "Core/Management/ManagedDevice/Ipc/IManagerInterface.h"

namespace MDv2 {

IManagerInterface::~IManagerInterface() = default;

}  // namespace MDv2
