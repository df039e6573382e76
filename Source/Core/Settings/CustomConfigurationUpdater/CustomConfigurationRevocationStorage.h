#pragma once

#include <memory>

namespace flsettings {
class ISettings;
}

namespace flcustomizable {

// Connects the process-wide revocation record (CustomConfigurationRevocation) to where it is kept: the
// updater's revocations and floors in the file "CustomConfigurationState" (CustomConfigurationStateFile),
// merged with the revocations an administrator may set in the machine setting
// "CustomConfigurationRevocations" ("<ID>:<revision>" entries joined by ";"), which is read, never written.
class CustomConfigurationRevocationStorage {
public:
    static constexpr wchar_t SettingName[] = L"CustomConfigurationRevocations";

    // From now on the record is read from and written to the state file, and the setting of
    // `machineSettings` (may be null) is merged in. The settings object is not kept alive by this: once it
    // is gone, the last text read stays in force, so a revocation is never forgotten while the process
    // runs. Call it once the machine settings are loaded and before the custom configuration is first read.
    static void Connect(const std::shared_ptr<flsettings::ISettings>& machineSettings);
};

}  // namespace flcustomizable
