#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Settings/MockSettings.h"

namespace {

using flsettings::PropertyChangedBy;
using flsettings::SettingValue;
using ::testing::_;
using ::testing::Return;
using ::testing::SaveArg;
using ::testing::StrictMock;

// The convenience forms of the interface must reach the virtual operations, so an implementation only has
// to provide those.
TEST(ISettings, ArgumentlessValueSubscriptionWrapsTheGeneralOne) {
    StrictMock<fltest::MockSettings> settings;
    flsettings::PropertyValueChangedSlot captured;
    EXPECT_CALL(settings, ConnectValueChanged(std::wstring(L"Current_Monitor"), _, true))
        .WillOnce([&](const std::wstring&, flsettings::PropertyValueChangedSlot slot, bool) {
            captured = std::move(slot);
            return boost::signals2::connection();
        });
    int calls = 0;
    settings.ConnectValueChanged(
        L"Current_Monitor", [&] { ++calls; }, true);
    ASSERT_TRUE(captured);
    captured(L"Current_Monitor", SettingValue(int32_t{2}));
    captured(L"Current_Monitor", SettingValue());
    EXPECT_EQ(calls, 2);
}

TEST(ISettings, ChangeSourceSubscriptionFormsWrapTheFullOne) {
    StrictMock<fltest::MockSettings> settings;
    std::vector<flsettings::PropertyChangedWithFlagSlot> captured;
    EXPECT_CALL(settings, ConnectPropertySignalWithFlag(std::wstring(L"Is_Logged_In"), _, false))
        .Times(2)
        .WillRepeatedly([&](const std::wstring&, flsettings::PropertyChangedWithFlagSlot slot, bool) {
            captured.push_back(std::move(slot));
            return boost::signals2::connection();
        });

    std::vector<PropertyChangedBy> sources;
    int plainCalls = 0;
    settings.ConnectPropertySignalWithFlag(
        L"Is_Logged_In", [&](PropertyChangedBy changedBy) { sources.push_back(changedBy); }, false);
    settings.ConnectPropertySignalWithFlag(
        L"Is_Logged_In", [&] { ++plainCalls; }, false);
    ASSERT_EQ(captured.size(), 2u);
    for (const auto& slot : captured) {
        slot(L"Is_Logged_In", SettingValue(true), PropertyChangedBy::User);
        slot(L"Is_Logged_In", SettingValue(false), PropertyChangedBy::Logic);
    }
    EXPECT_EQ(sources, (std::vector<PropertyChangedBy>{PropertyChangedBy::User, PropertyChangedBy::Logic}));
    EXPECT_EQ(plainCalls, 2);
}

TEST(ISettings, OtherNamesOfReadsGiveTheSameAnswers) {
    StrictMock<fltest::MockSettings> settings;
    EXPECT_CALL(settings, GetInt(std::wstring(L"Proxy_Type"))).WillOnce(Return(2));
    EXPECT_CALL(settings, GetIntValue(std::wstring(L"ClientID"))).WillOnce(Return(-2));
    EXPECT_CALL(settings, GetIntVector(std::wstring(L"ConnectionHistory")))
        .WillOnce(Return(std::vector<int32_t>{1, 2}));
    EXPECT_CALL(settings, GetStringVector(std::wstring(L"ProxyAutoList")))
        .WillOnce(Return(std::vector<std::wstring>{L"a"}));
    EXPECT_CALL(settings, GetCachedClientId()).WillOnce(Return(77));
    EXPECT_CALL(settings, GetCachedVersion()).WillOnce(Return(L"15.1.2"));

    const flsettings::ISettings& reader = settings;
    EXPECT_EQ(reader.GetInt32(L"Proxy_Type"), 2);
    EXPECT_EQ(reader.GetUIntValue(L"ClientID"), 0xFFFFFFFEu);
    EXPECT_EQ(reader.GetIntList(L"ConnectionHistory"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(reader.GetStringList(L"ProxyAutoList"), (std::vector<std::wstring>{L"a"}));
    EXPECT_EQ(reader.GetOwnClientID(), 77);
    EXPECT_EQ(reader.GetVersionText(), L"15.1.2");
}

}  // namespace
