#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevocationStorage.h"

#include <mutex>
#include <string>

#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationStateFile.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flcustomizable {
namespace {

// The last setting text seen.
struct LastText {
    std::mutex mutex;
    std::wstring text;
};

}  // namespace

void CustomConfigurationRevocationStorage::Connect(
    const std::shared_ptr<flsettings::ISettings>& machineSettings) {
    const std::weak_ptr<flsettings::ISettings> weak = machineSettings;
    auto last = std::make_shared<LastText>();
    CustomConfigurationRevocation::Storage storage;
    storage.load = [] { return CustomConfigurationStateFile::Read(); };
    storage.save = [](const CustomConfigurationState& state) {
        return CustomConfigurationStateFile::Write(state);
    };
    storage.loadExternal = [weak, last] {
        std::wstring text;
        {
            std::lock_guard lock(last->mutex);
            if (const auto settings = weak.lock()) last->text = settings->GetString(SettingName);
            text = last->text;
        }
        CustomConfigurationState state;
        for (const auto& [id, revision] : CustomConfigurationRevocation::Parse(text)) {
            state.RecordRevoked(id, revision);
        }
        return state;
    };
    CustomConfigurationRevocation::SetStorage(std::move(storage));
}

}  // namespace flcustomizable
