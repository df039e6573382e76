#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/ClientSettings/ClientSettingsConverter.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientbase::ClientSettings;
using flsettings::PropertyChangedBy;
using flsettings::PropertyFlags;
using flsettings::SettingValue;

class ClientSettingsTest : public fltest::CoreRuntime {
protected:
    static std::unique_ptr<ClientSettings> NewSettings() {
        // In memory: the rows under test are registrations and conversions, not storage.
        return std::make_unique<ClientSettings>(L"TestClientSettings", 0, ClientSettings::ConverterList{},
                                                flsettings::RegistryView::Default, nullptr, false);
    }

    std::string PolicyRoot() const { return Home() + "/policies"; }

    void WritePolicy(const std::string& json) const {
        std::filesystem::create_directories(PolicyRoot());
        const std::string path =
            PolicyRoot() + "/" + flhelper::SettingsDomainDefinitions::settingsPListName() + ".json";
        {
            std::ofstream out(path, std::ios::trunc);
            out << json;
        }
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    }
};

struct Row {
    const wchar_t* name;
    SettingValue defaultValue;
    PropertyFlags kind;
};

TEST_F(ClientSettingsTest, RegistersTheClientKeysWithTheirKindsAndDefaults) {
    namespace F = flsettings::PropertyFlag;
    const SettingValue noText{std::wstring()};
    const SettingValue noTexts{std::vector<std::wstring>()};
    const SettingValue noInts{std::vector<int32_t>()};
    const std::vector<Row> rows = {
        {L"Is_Logged_In", SettingValue(false), F::KindBool},
        {L"PublicIP", noText, F::KindString},
        {L"useUDP", SettingValue(true), F::KindBool},
        {L"LanOnly", SettingValue(false), F::KindBool},
        {L"ClientIdOfSession", SettingValue(int32_t{0}), F::KindInt32},
        {L"ConnectionHistory", noInts, F::KindVector | F::KindInt32},
        {L"HideOnlineStateOfFL", SettingValue(false), F::KindBool},
        {L"ProxyAutoList", noTexts, F::KindVector | F::KindString},
        {L"ActiveSessionCount", SettingValue(int32_t{0}), F::KindInt32},
        {L"Restore_Session_WinSession_Id", SettingValue(int32_t{-1}), F::KindInt32},
        {L"Restore_Session_Token_Time", noText, F::KindString},
        {L"EnableSessionSecurityBlockConditions", SettingValue(true), F::KindBool},
        {L"ConfigurationEnableSessionSecurityBlockConditions", SettingValue(false), F::KindBool},
        {L"LocalSessionSecurityPermissionSet", noText, F::KindString},
        {L"Whitelist", noTexts, F::KindVector | F::KindString},
        {L"BlacklistCompanyID", noInts, F::KindVector | F::KindInt32},
        {L"Apply_Blacklist_Or_Whitelist_On_Meeting", SettingValue(false), F::KindBool},
        {L"ClientStatisticsDebug", noText, F::KindString},
        {L"EnableTestAutomation", SettingValue(false), F::KindBool},
        // A core property is still there, once.
        {L"ClientID", SettingValue(int32_t{0}), F::KindInt32},
    };
    const auto settings = NewSettings();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name, row.name + std::wcslen(row.name)));
        EXPECT_TRUE(settings->IsRegistered(row.name));
        EXPECT_EQ(settings->GetValue(row.name), row.defaultValue);
        EXPECT_EQ(flsettings::KindBitsOf(settings->GetPropertyAttribute(row.name)), row.kind);
    }
    // An unknown boolean reads false.
    EXPECT_FALSE(settings->GetBool(L"NoSuchClientFlag"));
}

TEST_F(ClientSettingsTest, RestoreSessionKeysKeepTheSessionStateRegistration) {
    // Those twelve come from one table; registering them twice would reset their attribute bits.
    const auto settings = NewSettings();
    EXPECT_EQ(flsettings::AttributesOf(settings->GetPropertyAttribute(L"Restore_Session_Token")),
              0x40001109u);
    EXPECT_EQ(flsettings::AttributesOf(settings->GetPropertyAttribute(L"LastLogoffTime")), 0x40000109u);
}

TEST_F(ClientSettingsTest, ProxyPasswordIsStoredOnlyEncrypted) {
    const auto settings = NewSettings();
    EXPECT_TRUE(flsettings::IsStoredEncrypted(settings->GetPropertyAttribute(L"ProxyPasswordAES")));
    EXPECT_FALSE(flsettings::IsStoredEncrypted(settings->GetPropertyAttribute(L"ProxyUsername")));
}

TEST_F(ClientSettingsTest, MeetingListRuleFollowsTheHostEditions) {
    flversion::SetEditionId(4);
    EXPECT_TRUE(NewSettings()->GetBool(L"Apply_Blacklist_Or_Whitelist_On_Meeting"));
    flversion::SetEditionId(10);
    EXPECT_FALSE(NewSettings()->GetBool(L"Apply_Blacklist_Or_Whitelist_On_Meeting"));
}

TEST_F(ClientSettingsTest, ConverterMapsOnlyTheKeysWithAKnownProperty) {
    const flclientbase::ClientSettingsConverter converter;
    const struct {
        std::wstring key;
        std::wstring property;
    } cases[] = {
        {L"UseUDP", L"useUDP"},
        {L"HideOnlineStatus", L"HideOnlineStateOfFL"},
        {L"LogIncomingConnections", L"LogIncomingConnections"},
        {L"LogOutgoingConnections", L"LogOutgoingConnections"},
        {L"PasswordStrength", L"Security_PasswordStrength"},
        // Composite and unknown targets stay unmapped.
        {L"AccessControlIncoming", L""},
        {L"WakeOnLan", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(converter.GetMappedName(c.key), c.property);
}

TEST_F(ClientSettingsTest, PolicyOfTheClientConverterIsEnforced) {
    WritePolicy(R"({"UseUDP": false, "HideOnlineStatus": true})");
    const auto settings = NewSettings();
    EXPECT_EQ(settings->ReloadPolicies({PolicyRoot(), ::getuid()}), 2u);
    EXPECT_TRUE(settings->IsEnforced(L"useUDP"));
    EXPECT_FALSE(settings->GetBool(L"useUDP"));
    EXPECT_TRUE(settings->GetBool(L"HideOnlineStateOfFL"));

    settings->SetValue(L"useUDP", SettingValue(true), 0, PropertyChangedBy::User);
    EXPECT_FALSE(settings->GetBool(L"useUDP"));
}

}  // namespace
