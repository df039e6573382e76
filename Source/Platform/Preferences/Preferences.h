#pragma once

#include <json/value.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Preferences/PreferencesDomain.h"
#include "Platform/Preferences/PreferencesScope.h"

namespace flplatform {

// The preferences system: named domains per application id, user and host, each kept in a JSON file.
//
// Where a scope's domains live:
// - (CurrentUser, AnyHost): the owner's preferences folder (Paths::PreferencesDirectory());
// - (CurrentUser, CurrentHost): its "ByHost" sub-folder;
// - (AnyUser, AnyHost) and (AnyUser, CurrentHost): the machine's preferences folder (MachineDirectory());
//   these domains are made with the machine's trusted owner (GetMachineTrustedOwner).
// A scope with None in it has no folder.
//
// Every caller in the process that names the same domain shares one PreferencesDomain (and so sees the
// others' changes at once); other processes see them after a Synchronize on both sides. Keys are UTF-8,
// with backslash-separated segments (see PreferenceValues). Any thread may call.
class Preferences {
public:
    // The shared domain of the scope. Throws flstd::CException when the application id is not valid
    // (PreferencesDomain::IsValidApplicationId) or the scope has no folder.
    static std::shared_ptr<PreferencesDomain> GetDomain(const std::string& applicationId,
                                                        PreferencesUser user, PreferencesHost host);

    // The folder of the scope's domains; empty when the scope has none (a None in it, or an owner without a
    // home directory).
    static std::string GetDomainDirectory(PreferencesUser user, PreferencesHost host);

    // The operations of the domain GetDomain names (see PreferencesDomain). An invalid application id or a
    // scope without a folder reads as nothing and refuses changes (with a level-300 line).
    static std::optional<Json::Value> CopyValue(const std::string& key, const std::string& applicationId,
                                                PreferencesUser user, PreferencesHost host);
    static bool SetValue(const std::string& key, const std::optional<Json::Value>& value,
                         const std::string& applicationId, PreferencesUser user, PreferencesHost host);
    static std::vector<std::string> CopyKeyList(const std::string& applicationId, PreferencesUser user,
                                                PreferencesHost host);
    static bool Synchronize(const std::string& applicationId, PreferencesUser user, PreferencesHost host);

    // The machine's preferences folder: "<machine configuration folder>/Preferences" (see
    // Paths::MachineConfigurationDirectory) unless an installation sets another one.
    static std::string GetMachineDirectory();
    // Sets the machine's preferences folder; an empty path restores the default.
    static void SetMachineDirectory(const std::string& path);

    // The owner the machine's domains must belong to before their trust switches count
    // (PreferencesDomain::IsTrusted): root.
    static uid_t GetMachineTrustedOwner();
    // Tests only: domains made from now on trust this owner instead (tests name their own uid).
    static void SetMachineTrustedOwnerForTests(uid_t owner);

    // Tests only: forgets the shared domains (changes not synchronised are lost), the machine folder and
    // the machine's trusted owner.
    static void ResetForTests();
};

}  // namespace flplatform
