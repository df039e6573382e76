#pragma once

#include <memory>

namespace flsettings {
class ISettings;
}

namespace flcustomizable {

// Keeps the list of revoked custom configurations in the machine setting "CustomConfigurationRevocations"
// (a text, kept on this machine only, never written by another process).
class CustomConfigurationRevocationStorage {
public:
    static constexpr wchar_t SettingName[] = L"CustomConfigurationRevocations";

    // From now on the revocation list is read from and written to the setting of `machineSettings`. The
    // settings object is not kept alive by this: once it is gone, the last text read or written stays in
    // force, so a revocation is never forgotten while the process runs. Call it once the machine settings
    // are loaded and before the custom configuration is first read.
    static void Connect(const std::shared_ptr<flsettings::ISettings>& machineSettings);
};

}  // namespace flcustomizable
