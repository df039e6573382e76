#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"

#include <utility>

#include "Core/Helper/SettingsStorage/LegacySettingsImport.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/SettingsStorage/StorageEncrypter.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Settings/Properties/StorageKind.h"

namespace flhelper {

using flplatform::PreferencesHost;
using flplatform::PreferencesUser;

bool IsMachineDomainStorageProcess() { return IsProcessOwnerRoot() || IsAgentProcess(); }

std::unique_ptr<flsettings::StoragePlistOSX> CreateEncryptedPlistStorage(PreferencesUser user,
                                                                         const std::string& applicationId,
                                                                         bool skipImport) {
    return CreateEncryptedPlistStorage(user, applicationId, skipImport, IsMachineDomainStorageProcess());
}

std::unique_ptr<flsettings::StoragePlistOSX> CreateEncryptedPlistStorage(PreferencesUser user,
                                                                         const std::string& applicationId,
                                                                         bool skipImport,
                                                                         bool machineDomainProcess) {
    using Names = SettingsDomainDefinitions;
    const bool importLegacy = applicationId.empty() && !skipImport;

    PreferencesUser domainUser = PreferencesUser::None;
    PreferencesHost domainHost = PreferencesHost::None;
    std::string domainId;
    int32_t kind = flsettings::StorageKindUnknown;
    switch (user) {
        case PreferencesUser::CurrentUser:
            domainUser = PreferencesUser::CurrentUser;
            domainHost = PreferencesHost::AnyHost;
            domainId = applicationId.empty() ? Names::settingsPListName() : applicationId;
            kind = flsettings::StorageKindUser;
            if (importLegacy) {
                ImportLegacySettingsIfEmpty(domainId, domainUser, domainHost,
                                            Names::settingsPListLegacyFL10Name(),
                                            Names::settingsPListLegacyFL9Name(), false);
            }
            break;
        case PreferencesUser::AnyUser:
            kind = flsettings::StorageKindMachine;
            if (machineDomainProcess) {
                domainUser = PreferencesUser::AnyUser;
                domainHost = PreferencesHost::CurrentHost;
                domainId = applicationId.empty() ? Names::settingsPListName() : applicationId;
                if (importLegacy) {
                    ImportLegacySettingsIfEmpty(domainId, domainUser, domainHost,
                                                Names::settingsPListLegacyFL10Name(),
                                                Names::settingsPListLegacyFL9Name(), true);
                }
            } else {
                // An ordinary user's machine settings live in the user's own preferences.
                domainUser = PreferencesUser::CurrentUser;
                domainHost = PreferencesHost::AnyHost;
                domainId = applicationId.empty() ? Names::settingsPListMachineName() : applicationId;
                if (importLegacy) {
                    ImportLegacySettingsIfEmpty(domainId, domainUser, domainHost,
                                                Names::settingsPListLegacyFL10MachineName(),
                                                Names::settingsPListLegacyFL9MachineName(), false);
                }
            }
            break;
        case PreferencesUser::None:
        default:
            break;  // no domain: the storage refuses every operation
    }
    return std::make_unique<flsettings::StoragePlistOSX>(std::make_unique<StorageEncrypter>(), domainId,
                                                         domainUser, domainHost, kind);
}

std::shared_ptr<flsettings::IStorage> CreatePlistStorage(int32_t scope, bool skipImport) {
    const PreferencesUser user = scope == 2 ? PreferencesUser::CurrentUser : PreferencesUser::AnyUser;
    return CreateEncryptedPlistStorage(user, std::string(), skipImport);
}

}  // namespace flhelper
