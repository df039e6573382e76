#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevocationStorage.h"

#include <mutex>
#include <string>

#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flcustomizable {
namespace {

// The last text seen, shared by the load and save functions of one connection.
struct LastText {
    std::mutex mutex;
    std::wstring text;
};

}  // namespace

void CustomConfigurationRevocationStorage::Connect(
    const std::shared_ptr<flsettings::ISettings>& machineSettings) {
    if (!machineSettings) return;
    const std::weak_ptr<flsettings::ISettings> weak = machineSettings;
    auto last = std::make_shared<LastText>();
    CustomConfigurationRevocation::SetStorage(
        [weak, last]() {
            std::lock_guard lock(last->mutex);
            if (const auto settings = weak.lock()) last->text = settings->GetString(SettingName);
            return last->text;
        },
        [weak, last](const std::wstring& text) {
            std::lock_guard lock(last->mutex);
            last->text = text;
            if (const auto settings = weak.lock())
                settings->SetValueByLogic(SettingName, flsettings::SettingValue(text));
        });
}

}  // namespace flcustomizable
