#include "Application/ApplicationObjects/FLCustomConfigurationInitialization.h"

#include <optional>
#include <utility>

#include "Application/CustomConfiguration/CustomConfigurationUpdaterGUI.h"
#include "Core/Helper/SettingsStorage/StoragePlistImport.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterOptions.h"

namespace flapplication {

namespace {

std::optional<std::wstring> Wide(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return flstd::Utf8ToWide(*text);
}

}  // namespace

std::shared_ptr<FLCustomConfigurationInitialization> FLCustomConfigurationInitialization::initWithAppearance(
    std::shared_ptr<flplatform::FLAppearanceImpl> appearance) {
    return std::make_shared<FLCustomConfigurationInitialization>(std::move(appearance));
}

FLCustomConfigurationInitialization::FLCustomConfigurationInitialization(
    std::shared_ptr<flplatform::FLAppearanceImpl> appearance)
    : m_appearance(std::move(appearance)) {}

void FLCustomConfigurationInitialization::setupWithCustomConfigurationId(const std::string& configurationId) {
    using Updater = flgui::CustomConfigurationUpdaterGUI;
    flcustomizable::CustomConfigurationUpdaterOptions options;
    options.downloadUrl = Wide(flhelper::StoragePlistImport::customConfigurationURL());
    options.revisionUrl = Wide(flhelper::StoragePlistImport::customConfigurationRevisionURL());

    const std::wstring id = flstd::Utf8ToWide(configurationId);
    Updater::CreateInstanceOnce(id);
    const auto updater = Updater::GetInstance();
    if (!updater) return;  // destroyed earlier in this process: nothing is created again
    updater->SetSystemProxies();
    updater->UpdateConfigurationIfRequired(options, id);
}

void FLCustomConfigurationInitialization::shutdown() {
    flgui::CustomConfigurationUpdaterGUI::DestroyInstance();
}

bool FLCustomConfigurationInitialization::isConfigurationChanged() const {
    const auto updater = flgui::CustomConfigurationUpdaterGUI::GetInstance();
    return updater && updater->IsConfigurationChanged();
}

}  // namespace flapplication
