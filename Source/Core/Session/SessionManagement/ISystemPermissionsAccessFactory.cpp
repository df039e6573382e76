#include "Core/Session/SessionManagement/ISystemPermissionsAccessFactory.h"

namespace flbasesession {

ISystemPermissionsAccessFactory::~ISystemPermissionsAccessFactory() = default;

}  // namespace flbasesession
