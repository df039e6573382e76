#include "Core/Settings/AccessControl/MeetingAccessControlSettings.h"

#include "Core/Settings/AccessControl/WriteSettingUnlessEnforced.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flshared {

namespace {

// The writer of the settings: the custom keys are int settings, so a bool becomes 0 or 1.
MeetingAccessControlSettings::Writer SettingsWriter(const std::shared_ptr<flsettings::ISettings>& settings) {
    return [settings](const std::wstring& name, const flsettings::SettingValue& value) {
        if (const bool* flag = std::get_if<bool>(&value))
            WriteSettingUnlessEnforced(settings, name, flsettings::SettingValue(int32_t{*flag ? 1 : 0}), 0);
        else
            WriteSettingUnlessEnforced(settings, name, value, 0);
    };
}

}  // namespace

const std::wstring& MeetingAccessControlSettings::AccessControlTypeKey() {
    static const std::wstring key = L"AccessControl\\Meeting_AC_AccessControlType";
    return key;
}

const std::array<std::wstring, MeetingAccessControlSettings::CustomRightCount>&
MeetingAccessControlSettings::CustomRightKeys() {
    static const std::array<std::wstring, CustomRightCount> keys = {
        L"AccessControl\\Meeting_AC_Custom_HostAMeetingAccess",
        L"AccessControl\\Meeting_AC_Custom_JoinAMeetingAccess",
        L"AccessControl\\Meeting_AC_Custom_ControlRemoteComputersAccess",
        L"AccessControl\\Meeting_AC_Custom_ControlThisComputersAccess",
        L"AccessControl\\Meeting_AC_Custom_RecordMeetingAccess",
        L"AccessControl\\Meeting_AC_Custom_ShareMyFilesAccess",
        L"AccessControl\\Meeting_AC_Custom_ShareFilesWithMeAccess",
    };
    return keys;
}

MeetingAccessControlSettings::MeetingAccessControlSettings(int32_t level) {
    SetType(static_cast<uint8_t>(level & 0xFF));
}

void MeetingAccessControlSettings::ReadFromSettings(const std::shared_ptr<flsettings::ISettings>& settings) {
    if (!settings) return;
    const auto type = static_cast<uint8_t>(settings->GetInt(AccessControlTypeKey()) & 0xFF);
    if (type == TypeCustom)
        *this = ReadCustomFromSettings(settings);
    else
        SetType(type);
}

MeetingAccessControlSettings MeetingAccessControlSettings::ReadCustomFromSettings(
    const std::shared_ptr<flsettings::ISettings>& settings) {
    MeetingAccessControlSettings record(TypeCustom);
    if (!settings) return record;
    for (size_t position = 0; position < CustomRightCount; ++position) {
        const flsettings::SettingValue value = settings->GetValue(CustomRightKeys()[position]);
        if (const int32_t* number = std::get_if<int32_t>(&value))
            record.SetRight(position, *number == 0 ? 0 : 1);
        else if (const bool* flag = std::get_if<bool>(&value))
            record.SetRight(position, *flag ? 1 : 0);
    }
    return record;
}

void MeetingAccessControlSettings::WriteToSettings(
    const std::shared_ptr<flsettings::ISettings>& settings) const {
    WriteAccessControlType(SettingsWriter(settings));
    if (GetType() == TypeCustom) WriteCustomToSettings(settings);
}

void MeetingAccessControlSettings::WriteCustomToSettings(
    const std::shared_ptr<flsettings::ISettings>& settings) const {
    WriteCustomFlags(SettingsWriter(settings));
}

void MeetingAccessControlSettings::WriteAccessControlType(const Writer& writer) const {
    writer(AccessControlTypeKey(), flsettings::SettingValue(static_cast<int32_t>(GetType())));
}

void MeetingAccessControlSettings::WriteCustomFlags(const Writer& writer) const {
    for (size_t position = 0; position < CustomRightCount; ++position)
        writer(CustomRightKeys()[position], flsettings::SettingValue(GetRight(position) != 0));
}

bool operator==(const MeetingAccessControlSettings& a, const MeetingAccessControlSettings& b) {
    for (size_t position = 0; position < MeetingAccessControlSettings::RightCount; ++position)
        if (a.GetRight(position) != b.GetRight(position)) return false;
    return true;
}

}  // namespace flshared
