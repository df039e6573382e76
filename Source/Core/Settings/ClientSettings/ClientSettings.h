#pragma once

#include <memory>
#include <string>

#include "Core/Helper/Settings/Settings.h"

namespace flclientbase {

// The settings object of the client side: the core properties of flhelper::Settings plus the client keys
// (login and network state, session restore, block conditions, black and white lists, proxy extras ...),
// and the client-settings converter of policy keys behind the converters the owner hands in. The user,
// transport and machine settings derive from it.
//
// Registration happens in the constructor; a derived class registers its own keys in its own constructor,
// after these. A boolean the table does not know reads false (the facade's rule for unknown names).
class ClientSettings : public flhelper::Settings {
public:
    // Over the product's any-user settings storage (flhelper::Settings' first constructor).
    ClientSettings(const std::wstring& name, flsettings::PropertyFlags flags, const ConverterList& converters,
                   flsettings::RegistryView view = flsettings::RegistryView::Default);
    // Over a given storage (it may be empty: values then live in memory only); see flhelper::Settings.
    ClientSettings(const std::wstring& name, flsettings::PropertyFlags flags, const ConverterList& converters,
                   flsettings::RegistryView view, std::shared_ptr<flsettings::IStorage> storage,
                   bool machineDomainStorage);
    ~ClientSettings() override;

    // The converter list handed to flhelper::Settings: the given converters, then the client-settings
    // converter.
    static ConverterList WithClientConverter(const ConverterList& converters);

protected:
    // Registers the client key table (called once by the constructor).
    void RegisterProperties();
    // The restore-session settings (registered once, by the session-state helpers' table) and the rest
    // of the client table.
    void RegisterClientSettingsProperties();
};

}  // namespace flclientbase
