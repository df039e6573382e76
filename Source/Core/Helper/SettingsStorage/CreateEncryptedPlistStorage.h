#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Settings/Storage/IStorage.h"
#include "Core/Settings/Storage/StoragePlistOSX.h"
#include "Platform/Preferences/PreferencesScope.h"

namespace flhelper {

// The process keeps its any-user settings in the machine's own domain (any user, current host): it is
// owned by root or runs as an agent (IsProcessOwnerRoot() || IsAgentProcess()). Other processes keep them in
// the owner's preferences under the ".Machine" name.
bool IsMachineDomainStorageProcess();

// A new settings storage over the preference domain the request names, owning a new StorageEncrypter. An
// empty application id counts as none; without one the product's settings domain is used and, unless
// skipImport, the settings of the older major versions are imported into it when it is still empty
// (ImportLegacySettingsIfEmpty):
// - CurrentUser: the owner's domain (current user, any host), the given id or settingsPListName, kind 2;
//   imports from the version-10, then the version-9 domain, not forced.
// - AnyUser in a machine-domain process (IsMachineDomainStorageProcess): the machine's domain (any user,
//   current host), the given id or settingsPListName, kind 1; imports from the version-10, then the
//   version-9 domain, forced (an "Always_Online" value does not stop it).
// - AnyUser otherwise: the owner's domain (current user, any host), the given id or
//   settingsPListMachineName, kind 1 (the machine settings of an ordinary user); imports from the
//   version-10, then the version-9 ".Machine" domain, not forced.
// - None: no domain; every operation of the storage throws flstd::CException (writes answer false), kind 0.
std::unique_ptr<flsettings::StoragePlistOSX> CreateEncryptedPlistStorage(flplatform::PreferencesUser user,
                                                                         const std::string& applicationId,
                                                                         bool skipImport);

// The same with the process's kind given instead of asked (machineDomainProcess stands for
// IsMachineDomainStorageProcess()), so that each choice can be made whoever owns the process.
std::unique_ptr<flsettings::StoragePlistOSX> CreateEncryptedPlistStorage(flplatform::PreferencesUser user,
                                                                         const std::string& applicationId,
                                                                         bool skipImport,
                                                                         bool machineDomainProcess);

// The product's settings storage of a scope: 2 the current user's, any other number the any-user one
// (CreateEncryptedPlistStorage without an application id; skipImport as given).
std::shared_ptr<flsettings::IStorage> CreatePlistStorage(int32_t scope, bool skipImport);

}  // namespace flhelper
