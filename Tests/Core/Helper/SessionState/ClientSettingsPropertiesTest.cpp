#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/SessionState/ClientSettingsProperties.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Support/CoreRuntime.h"

namespace {

using flsettings::PropertyFlags;
using flsettings::SettingValue;

struct Expected {
    std::wstring name;
    SettingValue defaultValue;
    PropertyFlags flags;
};

const std::vector<Expected>& ExpectedRegistrations() {
    static const std::vector<Expected> table = {
        {L"Restore_Session_Do_Notify", SettingValue(int32_t{0}), 0x240001109},
        {L"Restore_Session_Notify_ID", SettingValue(int32_t{0}), 0x240001109},
        {L"Restore_Session_Token", SettingValue(int32_t{0}), 0x240001109},
        {L"Restore_Session_Token_Time", SettingValue(std::wstring()), 0x840001109},
        {L"Restore_Session_Own_TS_ID", SettingValue(int32_t{0}), 0x240001109},
        {L"Restore_Session_WinSession_Id", SettingValue(int32_t{-1}), 0x240001109},
        {L"Restore_Session_InstantSupport_Id", SettingValue(int32_t{0}), 0x240000109},
        {L"Restore_Session_Customer_Satisfaction_Id", SettingValue(std::wstring()), 0x840000109},
        {L"Reboot_Autostart_Set", SettingValue(int32_t{0}), 0x240001109},
        {L"Reboot_Desktop_Filename", SettingValue(std::wstring()), 0x840001109},
        {L"Reboot_Undo_Flags", SettingValue(int32_t{0}), 0x240001109},
        {L"LastLogoffTime", SettingValue(int32_t{0}), 0x240000109},
    };
    return table;
}

TEST(ClientSettingsPropertiesTest, RegistersTheTwelveSettingsInOrder) {
    std::vector<Expected> seen;
    flsystem::RegisterClientSettingsProperties(
        [&](const std::wstring& name, const SettingValue& defaultValue, PropertyFlags flags) {
            seen.push_back({name, defaultValue, flags});
        });
    const auto& expected = ExpectedRegistrations();
    ASSERT_EQ(expected.size(), seen.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].name, seen[i].name);
        EXPECT_EQ(expected[i].defaultValue, seen[i].defaultValue);
        EXPECT_EQ(expected[i].flags, seen[i].flags);
    }
}

using ClientSettingsFacadeTest = fltest::CoreRuntime;

TEST_F(ClientSettingsFacadeTest, SettingsObjectAnswersTheDefaultsAndFlags) {
    flhelper::Settings settings(L"ClientSettingsFacadeTest", 0, {}, flsettings::RegistryView::Default,
                                nullptr, false);
    flsystem::RegisterClientSettingsProperties(settings);
    for (const Expected& entry : ExpectedRegistrations()) {
        SCOPED_TRACE(std::string(entry.name.begin(), entry.name.end()));
        EXPECT_TRUE(settings.IsRegistered(entry.name));
        EXPECT_EQ(entry.flags, settings.GetPropertyAttribute(entry.name));
        EXPECT_EQ(entry.defaultValue, settings.GetValue(entry.name));
    }
    EXPECT_EQ(-1, settings.GetInt(flsystem::ClientSettingsNames::Restore_Session_WinSession_Id));
    EXPECT_EQ(0, settings.GetInt(flsystem::ClientSettingsNames::LastLogoffTime));
    EXPECT_EQ(L"", settings.GetString(flsystem::ClientSettingsNames::Reboot_Desktop_Filename));
}

}  // namespace
