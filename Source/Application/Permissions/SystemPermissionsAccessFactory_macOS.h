#pragma once

#include <memory>

#include "Application/Permissions/IOSPermissionsViewModelFactory.h"
#include "Core/Session/SessionManagement/ISystemPermissionsAccessFactory.h"

namespace flapplication {

// Makes the access objects over the permissions framework's view-model factory, which may be absent.
class SystemPermissionsAccessFactory_macOS : public flbasesession::ISystemPermissionsAccessFactory {
public:
    explicit SystemPermissionsAccessFactory_macOS(std::shared_ptr<IOSPermissionsViewModelFactory> factory);
    ~SystemPermissionsAccessFactory_macOS() override;

    // A new SystemPermissionsAccess_macOS holding a new view model of the factory (none without a factory).
    std::shared_ptr<flbasesession::ISystemPermissionsAccess> CreateAccess() override;

    const std::shared_ptr<IOSPermissionsViewModelFactory>& viewModelFactory() const noexcept {
        return m_factory;
    }

private:
    std::shared_ptr<IOSPermissionsViewModelFactory> m_factory;
};

}  // namespace flapplication
