#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <functional>
#include <memory>
#include <string>

#include "Application/Permissions/StandardUserDefaults.h"

namespace flapplication {

// Which system-permission prompts the user has seen: two flags kept in the standard user defaults. Older
// versions kept them in the program's user defaults (flUserDefaults); the first start moves them over.
// Observers hear each property's will-change and did-change around every write. Main thread.
class FLOSPermissionsSettingsAdapterImpl {
public:
    static constexpr const char* kScreenCaptureWasRequestedKey = "ScreenCaptureWasRequested";
    static constexpr const char* kPermissionSetupWasShownKey = "PermissionSetupWasShown";
    // The property keys the change notifications name.
    static constexpr const char* kScreenCaptureWasRequestedProperty = "screenCaptureWasRequested";
    static constexpr const char* kPermissionSetupWasShownProperty = "permissionSetupWasShown";

    using ChangeObserver = std::function<void(const std::string& propertyKey)>;

    // Over the standard user defaults; migrates once.
    static std::shared_ptr<FLOSPermissionsSettingsAdapterImpl> init();
    // Over the given defaults (an empty pointer stands for the standard ones); migrates once.
    explicit FLOSPermissionsSettingsAdapterImpl(std::shared_ptr<StandardUserDefaults> defaults);
    ~FLOSPermissionsSettingsAdapterImpl();

    FLOSPermissionsSettingsAdapterImpl(const FLOSPermissionsSettingsAdapterImpl&) = delete;
    FLOSPermissionsSettingsAdapterImpl& operator=(const FLOSPermissionsSettingsAdapterImpl&) = delete;

    // Each flag that is true in the program's user defaults is set false there and true here. A flag that
    // could not be stored here stays where it was, so nothing is lost.
    void migrateSettings();

    void didRequestScreenCapture();
    bool screenCaptureWasRequested() const;
    void permissionSetupShown();
    bool permissionSetupWasShown() const;

    boost::signals2::connection observeWillChange(ChangeObserver observer);
    boost::signals2::connection observeDidChange(ChangeObserver observer);

private:
    // Sets the key true here between the property's change notifications; false when it could not be stored.
    bool setTrue(const char* key, const char* property);
    void migrate(const char* key, const char* property);

    std::shared_ptr<StandardUserDefaults> m_defaults;
    boost::signals2::signal<void(const std::string&)> m_willChange;
    boost::signals2::signal<void(const std::string&)> m_didChange;
};

}  // namespace flapplication
