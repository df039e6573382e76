#include "Core/Settings/AccessControl/ClientAccessControl.h"

namespace flshared {

namespace {

AccessControlKeys KeysWithPrefix(const std::wstring& prefix) {
    const std::wstring custom = prefix + L"Custom_";
    return AccessControlKeys{
        prefix + L"AccessControlType",
        custom + L"FileTransferAccess",
        custom + L"RemoteControlAccess",
        // The stored name keeps its historical spelling.
        custom + L"DisableRemoteImput",
        custom + L"DisableRemoteInputAtStart",
        custom + L"ControlRemoteFL",
        custom + L"AllowVPN",
        custom + L"AllowPartnerViewDesktop",
        custom + L"ShareMyFiles",
        custom + L"ShareFilesWithMe",
        custom + L"AllowToPrintOnMyPrinters",
        custom + L"AllowToPrintOnRemotePrinters",
        custom + L"AllowExecuteScripts",
    };
}

// Only 0, 1 and 2 are access values; anything else stored counts as the most restrictive one.
int32_t StoredAccess(int32_t value) {
    return value >= flclientbase::RCAccessControl::AccessAllowed &&
                   value <= flclientbase::RCAccessControl::AccessDenied
               ? value
               : flclientbase::RCAccessControl::AccessDenied;
}

}  // namespace

const AccessControlKeys& ClientAccessControlKeys() {
    static const AccessControlKeys keys = KeysWithPrefix(L"AccessControl\\AC_Client_");
    return keys;
}

const AccessControlKeys& ServerAccessControlKeys() {
    static const AccessControlKeys keys = KeysWithPrefix(L"AccessControl\\AC_Server_");
    return keys;
}

int32_t ReadClientAccessControlType(const AccessControlIntGetter& getter) {
    return getter(ClientAccessControlKeys().accessControlType);
}

flclientbase::RCAccessControl ReadClientCustomAccessControl(const AccessControlIntGetter& intGetter,
                                                            const AccessControlBoolGetter& boolGetter) {
    return ReadCustomAccessControl(ClientAccessControlKeys(), intGetter, boolGetter);
}

void WriteClientAccessControlType(int32_t type, const AccessControlSetter& setter) {
    setter(ClientAccessControlKeys().accessControlType, flsettings::SettingValue(type));
}

void WriteClientCustomAccessControl(const flclientbase::RCAccessControl& accessControl,
                                    const AccessControlSetter& setter) {
    WriteCustomAccessControl(ClientAccessControlKeys(), accessControl, setter);
}

flclientbase::RCAccessControl ReadCustomAccessControl(const AccessControlKeys& keys,
                                                      const AccessControlIntGetter& intGetter,
                                                      const AccessControlBoolGetter& boolGetter) {
    flclientbase::RCAccessControl record(flclientbase::RCAccessControl::TypeFullAccess);
    record.SetAccessControlType(flclientbase::RCAccessControl::TypeCustom);
    const auto read = [&intGetter](const std::wstring& name) { return StoredAccess(intGetter(name)); };
    record.SetFileTransfer(read(keys.fileTransfer));
    record.SetRemoteControl(read(keys.remoteControl));
    record.SetAllowDisableRemoteInput(read(keys.allowDisableRemoteInput));
    record.SetDisableRemoteInputAtStart(boolGetter(keys.disableRemoteInputAtStart));
    record.SetSwitchSides(flclientbase::RCAccessControl::AccessAllowed);
    record.SetControlRemoteFL(read(keys.controlRemoteFL));
    record.SetAllowVPN(read(keys.allowVPN));
    record.SetAllowPartnerViewDesktop(read(keys.allowPartnerViewDesktop));
    record.SetShareMyFiles(read(keys.shareMyFiles));
    record.SetShareFilesWithMe(read(keys.shareFilesWithMe));
    record.SetPrintOnMyPrinters(read(keys.printOnMyPrinters));
    record.SetPrintOnRemotePrinters(read(keys.printOnRemotePrinters));
    record.SetExecuteScripts(read(keys.executeScripts));
    return record;
}

void WriteCustomAccessControl(const AccessControlKeys& keys,
                              const flclientbase::RCAccessControl& accessControl,
                              const AccessControlSetter& setter) {
    using flsettings::SettingValue;
    setter(keys.fileTransfer, SettingValue(accessControl.GetFileTransfer()));
    setter(keys.remoteControl, SettingValue(accessControl.GetRemoteControl()));
    setter(keys.allowDisableRemoteInput, SettingValue(accessControl.GetAllowDisableRemoteInput()));
    setter(keys.disableRemoteInputAtStart, SettingValue(accessControl.GetCustomFlag()));
    setter(keys.controlRemoteFL, SettingValue(accessControl.GetControlRemoteFL()));
    setter(keys.allowVPN, SettingValue(accessControl.GetAllowVPN()));
    setter(keys.allowPartnerViewDesktop, SettingValue(accessControl.GetAllowPartnerViewDesktop()));
    setter(keys.shareMyFiles, SettingValue(accessControl.GetShareMyFiles()));
    setter(keys.shareFilesWithMe, SettingValue(accessControl.GetShareFilesWithMe()));
    setter(keys.printOnMyPrinters, SettingValue(accessControl.GetPrintOnMyPrinters()));
    setter(keys.printOnRemotePrinters, SettingValue(accessControl.GetPrintOnRemotePrinters()));
    setter(keys.executeScripts, SettingValue(accessControl.GetExecuteScripts().value_or(
                                    flclientbase::RCAccessControl::AccessDenied)));
}

}  // namespace flshared
