#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "AccessControlSettingsFixture.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Settings/AccessControl/AccessControl.h"
#include "Core/Settings/AccessControl/MeetingAccessControlSettings.h"
#include "Core/Settings/AccessControl/WriteSettingUnlessEnforced.h"
#include "Core/Settings/MockSettings.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Support/LogCapture.h"

namespace {

using flcommanddefs::meeting::AccessControl;
using flsettings::SettingValue;
using flshared::MeetingAccessControlSettings;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

using RightBytes = std::array<uint8_t, 8>;

RightBytes RightsOf(const AccessControl& accessControl) {
    RightBytes rights{};
    for (size_t position = 0; position < rights.size(); ++position)
        rights[position] = accessControl.GetRight(position);
    return rights;
}

class MeetingAccessControlSettingsTest : public fltest::AccessControlSettingsFixture {
protected:
    static const std::wstring& TypeKey() { return MeetingAccessControlSettings::AccessControlTypeKey(); }
    static const std::wstring& CustomKey(size_t position) {
        return MeetingAccessControlSettings::CustomRightKeys()[position];
    }
};

TEST_F(MeetingAccessControlSettingsTest, TypesHaveTheirDefaultRights) {
    struct Row {
        int32_t level;
        uint8_t type;
        RightBytes rights;
    };
    const Row rows[] = {
        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {1, 1, {0, 0, 1, 1, 1, 1, 1, 0}},
        {2, 2, {1, 1, 1, 1, 1, 1, 1, 1}},
        {3, 3, {1, 1, 1, 1, 1, 1, 1, 1}},
        {5, 5, {1, 1, 1, 1, 1, 1, 1, 1}},
        {0x101, 1, {0, 0, 1, 1, 1, 1, 1, 0}},  // only the low byte of a level counts
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        const MeetingAccessControlSettings record(row.level);
        EXPECT_EQ(record.GetType(), row.type);
        EXPECT_EQ(RightsOf(record), row.rights);
        EXPECT_EQ(RightsOf(AccessControl::CreateWithType(row.type)), row.rights);
    }
    EXPECT_EQ(AccessControl().GetType(), 0);
    EXPECT_EQ(RightsOf(AccessControl()), (RightBytes{}));
}

TEST_F(MeetingAccessControlSettingsTest, RightsOutsideTheEightPositionsAreRefused) {
    AccessControl accessControl;
    EXPECT_THROW(accessControl.GetRight(8), std::out_of_range);
    EXPECT_THROW(accessControl.SetRight(8, 1), std::out_of_range);
    accessControl.SetRight(7, true);
    EXPECT_EQ(accessControl.GetRight(7), 1);
}

TEST_F(MeetingAccessControlSettingsTest, EqualityComparesTheRightsOnly) {
    MeetingAccessControlSettings custom(2);
    const MeetingAccessControlSettings other(5);
    EXPECT_EQ(custom, other);
    custom.SetRight(3, 0);
    EXPECT_NE(custom, other);
}

TEST_F(MeetingAccessControlSettingsTest, WriteThenReadGivesAnEqualRecord) {
    MeetingAccessControlSettings custom(2);
    custom.SetRight(0, 0);
    custom.SetRight(4, 0);
    custom.SetRight(6, 0);
    custom.WriteToSettings(settings);

    EXPECT_EQ(settings->GetValue(TypeKey()), SettingValue(int32_t{2}));
    const RightBytes stored = {0, 1, 1, 1, 0, 1, 0};
    for (size_t position = 0; position < MeetingAccessControlSettings::CustomRightCount; ++position)
        EXPECT_EQ(settings->GetValue(CustomKey(position)), SettingValue(int32_t{stored[position]}))
            << position;

    MeetingAccessControlSettings read(0);
    read.ReadFromSettings(settings);
    EXPECT_EQ(read.GetType(), 2);
    EXPECT_EQ(read, custom);
    EXPECT_EQ(read.GetRight(7), 1);
}

TEST_F(MeetingAccessControlSettingsTest, PresetTypeIsReadAsItsDefaults) {
    Store(TypeKey(), SettingValue(int32_t{1}));
    Store(CustomKey(0), SettingValue(int32_t{1}));  // not used: the type is no custom one
    MeetingAccessControlSettings read(2);
    read.ReadFromSettings(settings);
    EXPECT_EQ(read.GetType(), 1);
    EXPECT_EQ(read, MeetingAccessControlSettings(1));

    MeetingAccessControlSettings unchanged(5);
    unchanged.ReadFromSettings(nullptr);
    EXPECT_EQ(unchanged.GetType(), 5);
}

TEST_F(MeetingAccessControlSettingsTest, WritingAPresetTypeStoresOnlyTheType) {
    Store(CustomKey(2), SettingValue(int32_t{0}));
    MeetingAccessControlSettings(0).WriteToSettings(settings);
    EXPECT_EQ(settings->GetInt(TypeKey()), 0);
    EXPECT_EQ(settings->GetInt(CustomKey(2)), 0);
}

TEST_F(MeetingAccessControlSettingsTest, WritersHandBoolFlagsAndTheIntType) {
    std::vector<std::pair<std::wstring, SettingValue>> written;
    const auto writer = [&written](const std::wstring& name, const SettingValue& value) {
        written.emplace_back(name, value);
    };
    const MeetingAccessControlSettings level0(0);
    level0.WriteAccessControlType(writer);
    level0.WriteCustomFlags(writer);
    ASSERT_EQ(written.size(), 8u);
    EXPECT_EQ(written[0], (std::pair{TypeKey(), SettingValue(int32_t{0})}));
    for (size_t position = 0; position < 7; ++position)
        EXPECT_EQ(written[position + 1], (std::pair{CustomKey(position), SettingValue(false)}));
}

TEST_F(MeetingAccessControlSettingsTest, EnforcedKeyIsNotWritten) {
    auto mock = std::make_shared<NiceMock<fltest::MockSettings>>();
    ON_CALL(*mock, IsEnforced(CustomKey(1))).WillByDefault(Return(true));
    EXPECT_CALL(*mock, SetValue(_, _, _, _)).Times(5);  // the five other custom keys
    EXPECT_CALL(*mock, SetValue(CustomKey(1), _, _, _)).Times(0);
    EXPECT_CALL(*mock,
                SetValue(TypeKey(), SettingValue(int32_t{2}), 0, flsettings::PropertyChangedBy::Logic));
    EXPECT_CALL(*mock,
                SetValue(CustomKey(0), SettingValue(int32_t{1}), 0, flsettings::PropertyChangedBy::Logic));
    MeetingAccessControlSettings(2).WriteToSettings(mock);
}

TEST_F(MeetingAccessControlSettingsTest, CustomRightsAcceptAStoredBool) {
    auto mock = std::make_shared<NiceMock<fltest::MockSettings>>();
    ON_CALL(*mock, GetInt(TypeKey())).WillByDefault(Return(2));
    ON_CALL(*mock, GetValue(_)).WillByDefault(Return(SettingValue(int32_t{0})));
    ON_CALL(*mock, GetValue(CustomKey(1))).WillByDefault(Return(SettingValue(true)));
    ON_CALL(*mock, GetValue(CustomKey(2))).WillByDefault(Return(SettingValue(false)));
    ON_CALL(*mock, GetValue(CustomKey(3))).WillByDefault(Return(SettingValue(int32_t{5})));
    ON_CALL(*mock, GetValue(CustomKey(4))).WillByDefault(Return(SettingValue()));

    MeetingAccessControlSettings read(0);
    read.ReadFromSettings(mock);
    EXPECT_EQ(read.GetType(), 2);
    EXPECT_EQ(RightsOf(read), (RightBytes{0, 1, 0, 1, 1, 0, 0, 1}));
}

TEST_F(MeetingAccessControlSettingsTest, WriteSettingUnlessEnforcedSkipsEqualValuesAndMissingSettings) {
    auto mock = std::make_shared<NiceMock<fltest::MockSettings>>();
    ON_CALL(*mock, GetValue(std::wstring(L"Same"))).WillByDefault(Return(SettingValue(int32_t{4})));
    EXPECT_CALL(*mock, SetValue(std::wstring(L"Same"), _, _, _)).Times(0);
    EXPECT_CALL(*mock, SetValue(std::wstring(L"Other"), SettingValue(int32_t{4}), 9,
                                flsettings::PropertyChangedBy::Logic));
    flshared::WriteSettingUnlessEnforced(mock, L"Same", SettingValue(int32_t{4}), 0);
    flshared::WriteSettingUnlessEnforced(mock, L"Other", SettingValue(int32_t{4}), 9);
    flshared::WriteSettingUnlessEnforced(nullptr, L"Other", SettingValue(int32_t{4}), 0);
}

TEST_F(MeetingAccessControlSettingsTest, CommandRoundTripGivesTypeThreeWithTheRights) {
    AccessControl accessControl = AccessControl::CreateWithType(1);
    accessControl.SetRight(7, 1);
    flhelper::BCommand command(5);
    AccessControl::WriteToBCommand(accessControl, 20, command);

    flhelper::BCommand nested;
    nested.DeserializeByteArray(command.GetParam(20));
    EXPECT_EQ(nested.GetCommandType(), 16);
    for (uint8_t id = 100; id <= 107; ++id) EXPECT_EQ(nested.GetParamLength(id), 4u) << int(id);

    const AccessControl read = AccessControl::CreateFromBCommand(command, 20);
    EXPECT_EQ(read.GetType(), 3);
    EXPECT_EQ(RightsOf(read), RightsOf(accessControl));
}

TEST_F(MeetingAccessControlSettingsTest, CommandWithMissingOrOddRightsReadsThemAsBarred) {
    flhelper::BCommand nested(16);
    for (uint8_t id = 100; id <= 107; ++id) nested.AddParamUInt32(id, 0);
    nested.RemoveParam(103);
    nested.AddParamUInt32(105, 256);  // would be 0 as one byte
    flhelper::BCommand command(5);
    command.AddParamByteArray(20, nested.Serialize());

    const AccessControl read = AccessControl::CreateFromBCommand(command, 20);
    EXPECT_EQ(read.GetType(), 3);
    EXPECT_EQ(RightsOf(read), (RightBytes{0, 0, 0, 1, 0, 1, 0, 0}));
}

TEST_F(MeetingAccessControlSettingsTest, CorruptCommandLogsAndKeepsTheDefaults) {
    fltest::LogCapture log;
    flhelper::BCommand command(5);
    const uint8_t corrupt[] = {16, 3, 100, 0xFF, 0xFF};
    command.AddParam(20, corrupt, sizeof(corrupt));

    const AccessControl read = AccessControl::CreateFromBCommand(command, 20);
    EXPECT_EQ(read.GetType(), 3);
    EXPECT_EQ(RightsOf(read), RightsOf(AccessControl::CreateWithType(3)));
    EXPECT_TRUE(log.Contains(L"flcommanddefs::meeting::AccessControl.ReadFromBCommand"));

    const AccessControl absent = AccessControl::CreateFromBCommand(flhelper::BCommand(5), 20);
    EXPECT_EQ(RightsOf(absent), RightsOf(AccessControl::CreateWithType(3)));
}

}  // namespace
