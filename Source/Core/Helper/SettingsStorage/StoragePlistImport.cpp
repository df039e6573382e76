#include "Core/Helper/SettingsStorage/StoragePlistImport.h"

#include <json/value.h>

#include <optional>
#include <vector>

#include "Platform/Preferences/Preferences.h"

namespace flhelper {

bool StoragePlistImport::hasKey(const std::string& key, const std::string& applicationId,
                                flplatform::PreferencesUser user, flplatform::PreferencesHost host) {
    return flplatform::Preferences::CopyValue(key, applicationId, user, host).has_value();
}

bool StoragePlistImport::storagePlistExists(const std::string& applicationId,
                                            flplatform::PreferencesUser user,
                                            flplatform::PreferencesHost host) {
    return flplatform::Preferences::CopyKeyList(applicationId, user, host).size() > 1;
}

bool StoragePlistImport::storagePlistImport(const std::string& applicationId,
                                            flplatform::PreferencesUser user,
                                            flplatform::PreferencesHost host, const std::string& legacyName,
                                            bool force) {
    using flplatform::Preferences;
    if (storagePlistExists(applicationId, user, host)) return false;
    if (!force && hasKey(AlwaysOnlineKey, legacyName, user, host)) return false;

    const std::vector<std::string> keys = Preferences::CopyKeyList(legacyName, user, host);
    std::optional<Json::Value> password;
    for (const std::string& key : keys) {
        std::optional<Json::Value> value = Preferences::CopyValue(key, legacyName, user, host);
        if (!value) continue;
        if (key == LegacyPasswordKey) {
            password = std::move(value);
            continue;
        }
        Preferences::SetValue(key, value, applicationId, user, host);  // a refusal is logged there
    }
    // The password goes in last: its name lies inside the group "Temp", which a legacy key of that name
    // copied after it would replace as a whole.
    if (password) Preferences::SetValue(ImportedPasswordKey, password, applicationId, user, host);

    Preferences::Synchronize(applicationId, user, host);
    return !keys.empty();
}

}  // namespace flhelper
