#pragma once

#include <optional>
#include <string>

#include "Platform/Preferences/PreferencesScope.h"

namespace flhelper {

// Questions about the product's preference domains before a settings storage opens them, and the copy of
// an older major version's domain into the current one. Domains are named by application id, user and
// host, as the preferences layer (flplatform::Preferences) names them. Any thread may call.
class StoragePlistImport {
public:
    // The legacy key whose value is written under ImportedPasswordKey instead.
    static constexpr char LegacyPasswordKey[] = "SecurityPasswordAES";
    // Where the legacy password arrives: the setting "Temp\SecurityPasswordExported" (the backslash makes
    // it the member SecurityPasswordExported of the group Temp, as the settings storage reads the name).
    static constexpr char ImportedPasswordKey[] = "Temp\\SecurityPasswordExported";
    // A legacy domain holding this key is imported only when forced.
    static constexpr char AlwaysOnlineKey[] = "Always_Online";

    // The domain holds a value under the key.
    static bool hasKey(const std::string& key, const std::string& applicationId,
                       flplatform::PreferencesUser user, flplatform::PreferencesHost host);

    // The domain holds more than one key; a single key counts as no domain (it may be all a first start
    // wrote).
    static bool storagePlistExists(const std::string& applicationId, flplatform::PreferencesUser user,
                                   flplatform::PreferencesHost host);

    // Copies every key of the legacy domain into the domain of the application id (both of the same user and
    // host), the value of "SecurityPasswordAES" under "Temp\SecurityPasswordExported" instead, and
    // synchronises the target domain. Answers false without touching anything when the target domain exists
    // (storagePlistExists) or, unless forced, when the legacy domain holds "Always_Online"; otherwise true
    // when the legacy domain listed at least one key. A key without a value or that the target refuses is
    // left out (the preferences layer logs the refusal).
    static bool storagePlistImport(const std::string& applicationId, flplatform::PreferencesUser user,
                                   flplatform::PreferencesHost host, const std::string& legacyName,
                                   bool force);

    // The value of the key in the machine-settings domain (settingsPListMachineName) of the process scope
    // (the machine's preferences for an agent, else the user's), when it is a text of at least one
    // character; nothing for a missing value, a value of another kind or an empty text.
    static std::optional<std::string> stringForKey(const std::string& key);
    // The download and the revision address of the custom configuration ("CustomConfigurationUrl",
    // "CustomConfigurationRevisionUrl"), read before any settings storage exists.
    static std::optional<std::string> customConfigurationURL();
    static std::optional<std::string> customConfigurationRevisionURL();
};

}  // namespace flhelper
