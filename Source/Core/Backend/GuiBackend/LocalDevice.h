#pragma once

#include <functional>
#include <memory>

namespace flsettings {
class ISettings;
}
namespace flinterprocessbase {
class IInterProcessBase;
}

namespace flguibackend::Detail {

// This machine as a device of the account backend. Not built yet: a stand-in the account services will
// fill.
class LocalDevice {
public:
    using Creator = std::function<std::shared_ptr<LocalDevice>(
        std::shared_ptr<flsettings::ISettings>, std::shared_ptr<flinterprocessbase::IInterProcessBase>)>;

    virtual ~LocalDevice();

    // Makes the object through the installed creator; without one, an object that does nothing.
    static std::shared_ptr<LocalDevice> Create(
        std::shared_ptr<flsettings::ISettings> settings,
        std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);
};

}  // namespace flguibackend::Detail
