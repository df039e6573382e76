#include "Core/Helper/SettingsStorage/StoragePlistImport.h"

#include <json/value.h>

#include <optional>
#include <vector>

#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Platform/Preferences/Preferences.h"

namespace flhelper {
namespace {

// The domain's file was read or is missing. A file that cannot be read now (EIO, EACCES, EMFILE) may hold
// settings: it is neither imported into nor taken as empty.
bool IsReadable(const std::string& applicationId, flplatform::PreferencesUser user,
                flplatform::PreferencesHost host) {
    try {
        return flplatform::Preferences::GetDomain(applicationId, user, host)->IsLoaded();
    } catch (const flstd::CException&) {
        return true;  // no such domain: the operations below log that and do nothing
    }
}

}  // namespace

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
    if (!IsReadable(applicationId, user, host)) return false;
    // An unreadable legacy domain ends the import as if it had been copied, so that an older one is not
    // taken in its place; the target stays empty and the import runs again at the next start.
    if (!IsReadable(legacyName, user, host)) return true;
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

std::optional<std::string> StoragePlistImport::stringForKey(const std::string& key) {
    const bool agent = IsAgentProcess();
    const auto user = agent ? flplatform::PreferencesUser::AnyUser : flplatform::PreferencesUser::CurrentUser;
    const auto host = agent ? flplatform::PreferencesHost::CurrentHost : flplatform::PreferencesHost::AnyHost;
    const std::optional<Json::Value> value = flplatform::Preferences::CopyValue(
        key, SettingsDomainDefinitions::settingsPListMachineName(), user, host);
    if (!value || !value->isString()) return std::nullopt;
    std::string text = value->asString();
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> StoragePlistImport::customConfigurationURL() {
    return stringForKey("CustomConfigurationUrl");
}

std::optional<std::string> StoragePlistImport::customConfigurationRevisionURL() {
    return stringForKey("CustomConfigurationRevisionUrl");
}

}  // namespace flhelper
