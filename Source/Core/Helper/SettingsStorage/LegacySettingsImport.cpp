#include "Core/Helper/SettingsStorage/LegacySettingsImport.h"

#include "Core/Helper/SettingsStorage/StoragePlistImport.h"
#include "Core/Helper/Version/Edition.h"
#include "Platform/Preferences/Preferences.h"

namespace flhelper {

void ImportLegacyPlists(const std::string& applicationId, flplatform::PreferencesUser user,
                        flplatform::PreferencesHost host, const std::string& firstLegacyName,
                        const std::string& secondLegacyName, bool force) {
    if (StoragePlistImport::storagePlistImport(applicationId, user, host, firstLegacyName, force)) return;
    if (!secondLegacyName.empty()) {
        StoragePlistImport::storagePlistImport(applicationId, user, host, secondLegacyName, force);
    }
}

void ImportLegacySettingsIfEmpty(const std::string& applicationId, flplatform::PreferencesUser user,
                                 flplatform::PreferencesHost host, const std::string& firstLegacyName,
                                 const std::string& secondLegacyName, bool force) {
    if (firstLegacyName.empty() || flversion::IsGathraEdition()) return;
    if (!flplatform::Preferences::CopyKeyList(applicationId, user, host).empty()) return;
    ImportLegacyPlists(applicationId, user, host, firstLegacyName, secondLegacyName, force);
}

}  // namespace flhelper
