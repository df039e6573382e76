#include "Core/Settings/AccessControl/ReadAccessControls.h"

#include "Core/Settings/AccessControl/ClientAccessControl.h"
#include "Core/Settings/AccessControl/RCAccessControl.h"
#include "Core/Settings/Interface/ISettings.h"

AccessControlsData ReadAccessControls(const flsettings::ISettings& settings, int32_t side) {
    const flshared::AccessControlKeys* keys = side == 0   ? &flshared::ServerAccessControlKeys()
                                              : side == 1 ? &flshared::ClientAccessControlKeys()
                                                          : nullptr;
    if (!keys) return AccessControlsData{};

    const int32_t type = settings.GetInt(keys->accessControlType);
    AccessControlsData data;
    if (type == static_cast<int32_t>(flclientbase::RCAccessControl::TypeCustom)) {
        data = AccessControlsData::FromRCAccessControl(flshared::ReadCustomAccessControl(
            *keys, [&settings](const std::wstring& name) { return settings.GetInt(name); },
            [&settings](const std::wstring& name) { return settings.GetBool(name); }));
    } else {
        data = AccessControlsData::FromRCAccessControl(
            flclientbase::RCAccessControl(static_cast<uint32_t>(type)));
    }
    data.Value(1) = type;
    return data;
}
