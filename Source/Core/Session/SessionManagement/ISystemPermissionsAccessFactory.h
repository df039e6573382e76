#pragma once

#include <memory>

#include "Core/Session/SessionManagement/ISystemPermissionsAccess.h"

namespace flbasesession {

// Makes the objects through which sessions ask for the state of the system permissions.
class ISystemPermissionsAccessFactory {
public:
    virtual ~ISystemPermissionsAccessFactory();

    // A new access object; never empty.
    virtual std::shared_ptr<ISystemPermissionsAccess> CreateAccess() = 0;
};

}  // namespace flbasesession
