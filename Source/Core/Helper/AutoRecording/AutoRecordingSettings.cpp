#include "Core/Helper/AutoRecording/AutoRecordingSettings.h"

#include <exception>
#include <optional>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/Version/Edition.h"

namespace flhelper {
namespace AutoRecordingSettings {
namespace RemoteControl {

namespace {

constexpr const wchar_t* kPrefix = L"AutoRecordingSettings::RemoteControl::IsEnabledForIncoming: ";
constexpr const wchar_t* kEnabledKey = L"AutoRecord_IncomingRemoteControl_Enabled";
constexpr const wchar_t* kStoragePathKey = L"AutoRecord_IncomingRemoteControl_StoragePath";
constexpr const wchar_t* kConfirmKey = L"AutoRecord_IncomingRemoteControl_Confirm";

// The machine-wide settings: any user, without importing older versions' settings.
constexpr int32_t kMachineScope = 1;

void LogLine(int level, const std::wstring& text) { FL_LOG(level, kPrefix + text); }

void LogStorageError(const std::wstring& what, const std::exception* exception) {
    if (GetLogLevel() > LogLevelError) return;
    const std::wstring text = std::wstring(kPrefix) + what;
    if (exception != nullptr) {
        LogException(text.c_str(), *exception);
    } else {
        LogText(text, LogLevelError);
    }
}

void LogKeyNotSet(const wchar_t* key) {
    LogLine(LogLevelVerbose, std::wstring(L"Storage-Key ") + key + L" not set");
}

}  // namespace

bool IsEnabledForIncoming(bool& confirmationRequired, std::wstring& storagePath) {
    return IsEnabledForIncoming(confirmationRequired, storagePath,
                                [] { return CreatePlistStorage(kMachineScope, true); });
}

bool IsEnabledForIncoming(bool& confirmationRequired, std::wstring& storagePath,
                          const StorageFactory& createStorage) {
    confirmationRequired = false;
    storagePath.clear();

    if (flversion::IsNoInstallEdition()) {
        LogLine(LogLevelVerbose, L"Ferrolink not installed, auto recording is disabled");
        return false;
    }

    std::shared_ptr<flsettings::IStorage> storage;
    try {
        if (createStorage) storage = createStorage();
        if (storage) storage->Open(false);
    } catch (const std::exception& exception) {
        LogStorageError(L"Error while accessing storage", &exception);
        return false;
    } catch (...) {
        LogStorageError(L"Error while accessing storage", nullptr);
        return false;
    }
    if (!storage) {
        LogLine(LogLevelError, L"CreateSystemWideStorageInterface returned no IStorage");
        return false;
    }

    bool enabled = false;
    try {
        const std::optional<bool> storedEnabled = storage->ReadBool(kEnabledKey);
        if (!storedEnabled) {
            LogKeyNotSet(kEnabledKey);
        } else {
            enabled = *storedEnabled;
            const std::optional<std::wstring> storedPath = storage->ReadString(kStoragePathKey);
            if (!storedPath) {
                LogKeyNotSet(kStoragePathKey);
            } else {
                storagePath = *storedPath;
                const std::optional<bool> storedConfirm = storage->ReadBool(kConfirmKey);
                if (!storedConfirm) {
                    LogKeyNotSet(kConfirmKey);
                } else {
                    confirmationRequired = *storedConfirm;
                }
            }
        }
    } catch (const std::exception& exception) {
        LogStorageError(L"Error while accessing storage", &exception);
        enabled = false;
    } catch (...) {
        LogStorageError(L"Error while accessing storage", nullptr);
        enabled = false;
    }

    try {
        storage->Close();
    } catch (const std::exception& exception) {
        LogStorageError(L"Error while closing storage", &exception);
    } catch (...) {
        LogStorageError(L"Error while closing storage", nullptr);
    }

    if (enabled) {
        LogLine(LogLevelInfo, L"Auto recording is enabled");
        if (confirmationRequired) LogLine(LogLevelInfo, L"... and confirmation is required");
    }
    return enabled;
}

}  // namespace RemoteControl
}  // namespace AutoRecordingSettings
}  // namespace flhelper
