#include "Application/Core/SystemStateOSX.h"

namespace flgui {

SystemStateOSX::SystemStateOSX() = default;
SystemStateOSX::~SystemStateOSX() = default;

}  // namespace flgui
