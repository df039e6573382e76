#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/Settings/AccessControl/RCAccessControl.h"
#include "Core/Settings/SettingValue/SettingValue.h"

// Reading and writing one side's remote-control access rights under their setting names. The rights are int
// settings and "...DisableRemoteInputAtStart" a bool setting. SwitchSides has no setting: it reads as 0 and
// is not written.
namespace flshared {

// The setting names of one side ("AccessControl\AC_Client_..." for outgoing sessions,
// "AccessControl\AC_Server_..." for incoming ones).
struct AccessControlKeys {
    std::wstring accessControlType;
    std::wstring fileTransfer;
    std::wstring remoteControl;
    std::wstring allowDisableRemoteInput;
    std::wstring disableRemoteInputAtStart;
    std::wstring controlRemoteFL;
    std::wstring allowVPN;
    std::wstring allowPartnerViewDesktop;
    std::wstring shareMyFiles;
    std::wstring shareFilesWithMe;
    std::wstring printOnMyPrinters;
    std::wstring printOnRemotePrinters;
    std::wstring executeScripts;
};

const AccessControlKeys& ClientAccessControlKeys();
const AccessControlKeys& ServerAccessControlKeys();

using AccessControlIntGetter = std::function<int32_t(const std::wstring& name)>;
using AccessControlBoolGetter = std::function<bool(const std::wstring& name)>;
using AccessControlSetter =
    std::function<void(const std::wstring& name, const flsettings::SettingValue& value)>;

// An empty getter or setter throws std::bad_function_call when it is needed.

// The stored client access-control type.
int32_t ReadClientAccessControlType(const AccessControlIntGetter& getter);
// A type-3 record with the client's stored custom rights (see ReadCustomAccessControl).
flclientbase::RCAccessControl ReadClientCustomAccessControl(const AccessControlIntGetter& intGetter,
                                                            const AccessControlBoolGetter& boolGetter);
// Stores the type as an int value.
void WriteClientAccessControlType(int32_t type, const AccessControlSetter& setter);
// Stores the rights (see WriteCustomAccessControl).
void WriteClientCustomAccessControl(const flclientbase::RCAccessControl& accessControl,
                                    const AccessControlSetter& setter);

// A record of type 3 whose rights come from the side's settings in the order FileTransfer, RemoteControl,
// AllowDisableRemoteInput, the start flag, SwitchSides (0), ControlRemoteFL, AllowVPN,
// AllowPartnerViewDesktop, ShareMyFiles, ShareFilesWithMe, PrintOnMyPrinters, PrintOnRemotePrinters and
// ExecuteScripts (present). A stored value outside 0 to 2 reads as 2 (denied).
flclientbase::RCAccessControl ReadCustomAccessControl(const AccessControlKeys& keys,
                                                      const AccessControlIntGetter& intGetter,
                                                      const AccessControlBoolGetter& boolGetter);
// Writes the rights in the order read, without SwitchSides; an absent ExecuteScripts is written as 2.
void WriteCustomAccessControl(const AccessControlKeys& keys,
                              const flclientbase::RCAccessControl& accessControl,
                              const AccessControlSetter& setter);

}  // namespace flshared
