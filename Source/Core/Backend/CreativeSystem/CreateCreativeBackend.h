#pragma once

#include <functional>
#include <memory>

namespace flaccount {
class IAccount;
}
namespace flgui {
class SystemStateOSX;
}
namespace flsettings {
class ISettings;
}

namespace flcreativesystem {

class ICreativeBackend;

using CreativeBackendCreator = std::function<std::shared_ptr<ICreativeBackend>(
    std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<flgui::SystemStateOSX> systemState,
    std::shared_ptr<void> workingProxy, std::shared_ptr<flaccount::IAccount> account,
    std::shared_ptr<void> furtherBackendObject)>;

// The creative backend over the settings, the system state, the working proxy, the account and a further
// backend object. The creatives are not built yet: through the installed creator; without one, a backend
// without creatives (every show calls its fallback at once).
std::shared_ptr<ICreativeBackend> CreateCreativeBackend(std::shared_ptr<flsettings::ISettings> settings,
                                                        std::shared_ptr<flgui::SystemStateOSX> systemState,
                                                        std::shared_ptr<void> workingProxy,
                                                        std::shared_ptr<flaccount::IAccount> account,
                                                        std::shared_ptr<void> furtherBackendObject);
// Installs the creator (an empty one restores the default).
void SetCreativeBackendCreator(CreativeBackendCreator creator);

}  // namespace flcreativesystem
