#include "Application/Shared/CCurrentUserInfoMac.h"

#include "Application/Shared/DisplayNames.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Platform/Foundation/ProcessInfo.h"

namespace flshared {
namespace {

constexpr wchar_t BuddyLoginStateSetting[] = L"BuddyLoginState";
constexpr wchar_t BuddyDisplayNameSetting[] = L"BuddyDisplayName";
constexpr wchar_t BuddyLoginNameSetting[] = L"BuddyLoginName";
constexpr wchar_t MeetingUserNameSetting[] = L"Meeting_UserName";
constexpr wchar_t UsernameSetting[] = L"Username";

std::shared_ptr<flsettings::ISettings> RequireSettings() {
    auto settings = SettingsHolder::Get();
    if (!settings) throw flstd::CException("the user's names need the settings, and there are none");
    return settings;
}

}  // namespace

std::shared_ptr<CCurrentUserInfoMac> CCurrentUserInfoMac::Create() {
    return std::shared_ptr<CCurrentUserInfoMac>(new CCurrentUserInfoMac);
}

CCurrentUserInfoMac::~CCurrentUserInfoMac() = default;

std::wstring CCurrentUserInfoMac::GetLoginName() const {
    const auto name = flplatform::ProcessInfo::UserNameOfUid(GetProcessOwnerUidAlt());
    return name ? flstd::Utf8ToWide(*name) : std::wstring();
}

std::wstring CCurrentUserInfoMac::GetAlternateName() const { return {}; }

std::wstring CCurrentUserInfoMac::GetFullName() const {
    const auto name = flplatform::ProcessInfo::FullNameOfUid(GetProcessOwnerUidAlt());
    return name ? flstd::Utf8ToWide(*name) : std::wstring();
}

std::wstring CCurrentUserInfoMac::GetAdditionalName() const { return {}; }

std::wstring CCurrentUserInfoMac::GetUserDisplayName() {
    const auto settings = RequireSettings();
    if (settings->GetBool(BuddyLoginStateSetting)) {
        std::wstring buddyName = settings->GetString(BuddyDisplayNameSetting);
        if (!buddyName.empty()) return buddyName;
    }
    std::wstring name = settings->GetString(MeetingUserNameSetting);
    if (name.empty() || name == SystemAdministratorName) {
        const auto user = Create();
        if (!IsUsableUserName(name)) name = user->GetFullName();
        if (!IsUsableUserName(name)) name = user->GetLoginName();
    }
    return name;
}

std::wstring CCurrentUserInfoMac::GetUserInfo() {
    const auto settings = RequireSettings();
    std::wstring info;
    if (settings->GetBool(BuddyLoginStateSetting)) {
        info = settings->GetString(BuddyDisplayNameSetting);
        if (info.empty()) info = settings->GetString(BuddyLoginNameSetting);
    }
    if (info.empty()) info = settings->GetString(UsernameSetting);
    return info;
}

}  // namespace flshared
