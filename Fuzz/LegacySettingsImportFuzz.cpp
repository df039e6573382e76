// The import of an older version's settings: the legacy preference file is outside input. Whatever it
// holds, the import copies what the domain can store and nothing else, never writes the legacy password
// under its own name, respects "Always_Online" unless forced, and leaves a target that reads back as a
// domain. The files live in a private temporary home made once per process.

#include <json/value.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Core/Helper/SettingsStorage/LegacySettingsImport.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/SettingsStorage/StoragePlistImport.h"
#include "FuzzInput.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/System/Paths.h"

namespace {

using flplatform::Preferences;
using flplatform::PreferencesHost;
using flplatform::PreferencesUser;
namespace fs = std::filesystem;

// Never destroyed, so the clean-up at exit still finds it.
const std::string& Home() {
    static const std::string* home = [] {
        const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/fl-fuzz-import.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        const auto* path = new std::string(pattern);
        flplatform::Paths::SetHomeLookupForTests([path](uid_t) { return std::optional<std::string>(*path); });
        return path;
    }();
    static const int cleanUp = std::atexit([] {
        std::error_code ignored;
        fs::remove_all(*home, ignored);
    });
    (void)cleanUp;
    return *home;
}

void WriteDomain(const std::string& applicationId, const std::string& text) {
    const std::string folder =
        Preferences::GetDomainDirectory(PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    std::ofstream(folder + "/" + applicationId + ".json", std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using flhelper::SettingsDomainDefinitions;
    using flhelper::StoragePlistImport;
    const std::string home = Home();
    flfuzz::FuzzInput input(data, size);
    const bool force = input.TakeBool();
    const bool secondLegacy = input.TakeBool();
    const std::string legacyText = input.TakeRestAsString();

    fs::remove_all(home + "/Library");
    Preferences::ResetForTests();
    const std::string target = SettingsDomainDefinitions::settingsPListName();
    const std::string legacy = secondLegacy ? SettingsDomainDefinitions::settingsPListLegacyFL9Name()
                                            : SettingsDomainDefinitions::settingsPListLegacyFL10Name();
    WriteDomain(legacy, legacyText);

    flhelper::ImportLegacyPlists(target, PreferencesUser::CurrentUser, PreferencesHost::AnyHost,
                                 SettingsDomainDefinitions::settingsPListLegacyFL10Name(),
                                 SettingsDomainDefinitions::settingsPListLegacyFL9Name(), force);

    // What reached the target reads back from its file as a domain.
    Preferences::ResetForTests();
    const auto copied =
        Preferences::CopyKeyList(target, PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    const auto legacyKeys =
        Preferences::CopyKeyList(legacy, PreferencesUser::CurrentUser, PreferencesHost::AnyHost);
    const auto value = [&](const std::string& applicationId, const std::string& key) {
        return Preferences::CopyValue(key, applicationId, PreferencesUser::CurrentUser,
                                      PreferencesHost::AnyHost);
    };
    FL_FUZZ_CHECK(!value(target, StoragePlistImport::LegacyPasswordKey).has_value());
    if (!force && value(legacy, StoragePlistImport::AlwaysOnlineKey)) FL_FUZZ_CHECK(copied.empty());
    // Every top-level key of the target came from the legacy domain (the password under its new group).
    for (const std::string& key : copied) {
        const bool fromLegacy = std::find(legacyKeys.begin(), legacyKeys.end(), key) != legacyKeys.end();
        FL_FUZZ_CHECK(fromLegacy || key == "Temp");
    }
    if (const auto password = value(legacy, StoragePlistImport::LegacyPasswordKey);
        password && !copied.empty()) {
        const auto imported = value(target, StoragePlistImport::ImportedPasswordKey);
        FL_FUZZ_CHECK(!imported || *imported == *password);
    }
    return 0;
}
