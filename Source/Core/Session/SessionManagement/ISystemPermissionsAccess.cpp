#include "Core/Session/SessionManagement/ISystemPermissionsAccess.h"

namespace flbasesession {

ISystemPermissionsAccess::~ISystemPermissionsAccess() = default;

}  // namespace flbasesession
