#include "Application/Permissions/FLOSPermissionsSettingsAdapterImpl.h"

#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "Platform/Foundation/StringBridge.h"

namespace flapplication {

std::shared_ptr<FLOSPermissionsSettingsAdapterImpl> FLOSPermissionsSettingsAdapterImpl::init() {
    return std::make_shared<FLOSPermissionsSettingsAdapterImpl>(StandardUserDefaults::Standard());
}

FLOSPermissionsSettingsAdapterImpl::FLOSPermissionsSettingsAdapterImpl(
    std::shared_ptr<StandardUserDefaults> defaults)
    : m_defaults(defaults ? std::move(defaults) : StandardUserDefaults::Standard()) {
    migrateSettings();
}

FLOSPermissionsSettingsAdapterImpl::~FLOSPermissionsSettingsAdapterImpl() = default;

void FLOSPermissionsSettingsAdapterImpl::migrateSettings() {
    migrate(kScreenCaptureWasRequestedKey, kScreenCaptureWasRequestedProperty);
    migrate(kPermissionSetupWasShownKey, kPermissionSetupWasShownProperty);
}

void FLOSPermissionsSettingsAdapterImpl::migrate(const char* key, const char* property) {
    const std::wstring programKey = flplatform::wstringWithString(key);
    const std::shared_ptr<flsettings::FLUserDefaultsImpl> programDefaults = flsettings::flUserDefaults();
    if (!programDefaults->boolForKey(programKey)) return;
    // Stored here first: a flag cleared in the program's defaults but never written here would make the
    // prompt show again.
    if (!setTrue(key, property)) {
        FL_LOG(LogLevelError, L"FLOSPermissionsSettingsAdapterImpl::migrateSettings: '" + programKey +
                                  L"' stays in the program's user defaults until it can be moved");
        return;
    }
    programDefaults->setBool(false, programKey);
}

bool FLOSPermissionsSettingsAdapterImpl::setTrue(const char* key, const char* property) {
    const std::string propertyKey(property);
    m_willChange(propertyKey);
    const bool stored = m_defaults->setBool(true, key);
    m_didChange(propertyKey);
    return stored;
}

void FLOSPermissionsSettingsAdapterImpl::didRequestScreenCapture() {
    setTrue(kScreenCaptureWasRequestedKey, kScreenCaptureWasRequestedProperty);
}

bool FLOSPermissionsSettingsAdapterImpl::screenCaptureWasRequested() const {
    return m_defaults->boolForKey(kScreenCaptureWasRequestedKey);
}

void FLOSPermissionsSettingsAdapterImpl::permissionSetupShown() {
    setTrue(kPermissionSetupWasShownKey, kPermissionSetupWasShownProperty);
}

bool FLOSPermissionsSettingsAdapterImpl::permissionSetupWasShown() const {
    return m_defaults->boolForKey(kPermissionSetupWasShownKey);
}

boost::signals2::connection FLOSPermissionsSettingsAdapterImpl::observeWillChange(ChangeObserver observer) {
    return m_willChange.connect(std::move(observer));
}

boost::signals2::connection FLOSPermissionsSettingsAdapterImpl::observeDidChange(ChangeObserver observer) {
    return m_didChange.connect(std::move(observer));
}

}  // namespace flapplication
