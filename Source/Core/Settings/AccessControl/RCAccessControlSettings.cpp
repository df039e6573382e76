#include "Core/Settings/AccessControl/RCAccessControlSettings.h"

#include "Core/Settings/AccessControl/ClientAccessControl.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flshared {

namespace {

const AccessControlKeys* KeysOfSide(int32_t side) {
    if (side == RCAccessControlSettings::SideClient) return &ClientAccessControlKeys();
    if (side == RCAccessControlSettings::SideServer) return &ServerAccessControlKeys();
    return nullptr;
}

}  // namespace

RCAccessControlSettings::RCAccessControlSettings(std::shared_ptr<flsettings::ISettings> settings)
    : m_settings(std::move(settings)) {}

flclientbase::RCAccessControl RCAccessControlSettings::Load(int32_t side) const {
    using flclientbase::RCAccessControl;
    if (!m_settings) return RCAccessControl(RCAccessControl::TypeUndefined);
    const AccessControlKeys* keys = KeysOfSide(side);
    if (!keys) return RCAccessControl(RCAccessControl::TypeDenyAccess);

    const uint32_t type = m_settings->GetUIntValue(keys->accessControlType);
    RCAccessControl record;
    if (type > RCAccessControl::TypeDenyAccess)
        record = RCAccessControl(RCAccessControl::TypeDenyAccess);
    else if (type == RCAccessControl::TypeCustom)
        record = LoadCustom(side);
    else
        record = RCAccessControl(type);
    LoadHidden(record, side);
    return record;
}

void RCAccessControlSettings::Load(flclientbase::RCAccessControl& record, int32_t side) const {
    record = Load(side);
}

flclientbase::RCAccessControl RCAccessControlSettings::LoadCustom(int32_t side) const {
    using flclientbase::RCAccessControl;
    if (!m_settings) return RCAccessControl(RCAccessControl::TypeUndefined);
    const AccessControlKeys* keys = KeysOfSide(side);
    if (!keys) return RCAccessControl(RCAccessControl::TypeDenyAccess);
    const auto& settings = *m_settings;
    return ReadCustomAccessControl(
        *keys, [&settings](const std::wstring& name) { return settings.GetInt(name); },
        [&settings](const std::wstring& name) { return settings.GetBool(name); });
}

void RCAccessControlSettings::LoadHidden(flclientbase::RCAccessControl& /*record*/, int32_t /*side*/) const {}

void RCAccessControlSettings::Save(int32_t side, const flclientbase::RCAccessControl& record) const {
    const AccessControlKeys* keys = KeysOfSide(side);
    if (!m_settings || !keys) return;
    auto& settings = *m_settings;
    const auto setter = [&settings](const std::wstring& name, const flsettings::SettingValue& value) {
        settings.SetValueByLogic(name, value);
    };
    setter(keys->accessControlType,
           flsettings::SettingValue(static_cast<int32_t>(record.GetAccessControlType())));
    WriteCustomAccessControl(*keys, record, setter);
}

}  // namespace flshared
