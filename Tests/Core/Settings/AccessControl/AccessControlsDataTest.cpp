#include <gtest/gtest.h>

#include <optional>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Settings/AccessControl/AccessControlsData.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

AccessControlsData FullRecord() {
    AccessControlsData data;
    for (size_t number = 1; number <= AccessControlsData::ValueCount; ++number)
        data.Value(number) = static_cast<int32_t>(number * 3 - 3);  // 0, 3, ..., 39
    return data;
}

flhelper::BCommand AsCommand(const AccessControlsData& data) {
    flhelper::BCommand command;
    command.DeserializeByteArray(AccessControlsData::ToBCommand(data));
    return command;
}

class AccessControlsDataTest : public fltest::CoreRuntime {};

TEST_F(AccessControlsDataTest, ToBCommandWritesType114Class3AndTheValuesAsParameters1To14) {
    AccessControlsData data = FullRecord();
    data.Value(2) = -2;
    const flhelper::BCommand command = AsCommand(data);
    EXPECT_EQ(command.GetCommandType(), 114);
    EXPECT_EQ(command.GetCommandClass(), 3);
    EXPECT_EQ(command.GetParamUInt32Optional(1), 0u);
    EXPECT_EQ(command.GetParamUInt32Optional(2), 0xFFFFFFFEu);
    EXPECT_EQ(command.GetParamUInt32Optional(14), 39u);
    EXPECT_FALSE(command.HasParam(15));
}

TEST_F(AccessControlsDataTest, ARoundTripGivesTheSameFourteenValues) {
    const std::optional<AccessControlsData> read =
        AccessControlsData::Deserialize(AccessControlsData::ToBCommand(FullRecord()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->values, FullRecord().values);
}

TEST_F(AccessControlsDataTest, IncompleteOrForeignRecordsAreRefusedWithALine) {
    struct Case {
        const char* name;
        flstd::ByteArrayWrapper bytes;
    };
    AccessControlsData unsetValue = FullRecord();
    unsetValue.Value(7) = AccessControlsData::Unset;
    flhelper::BCommand withoutLast = AsCommand(FullRecord());
    withoutLast.RemoveParam(14);
    flhelper::BCommand shortValue = AsCommand(FullRecord());
    shortValue.AddParamUInt16(5, 1);
    flhelper::BCommand otherType = AsCommand(FullRecord());
    otherType.SetCommandType(113);
    flhelper::BCommand otherClass = AsCommand(FullRecord());
    otherClass.SetCommandClass(4);
    for (const Case& c : {Case{"value 7 unset", AccessControlsData::ToBCommand(unsetValue)},
                          Case{"no record at all", AccessControlsData::ToBCommand(AccessControlsData())},
                          Case{"parameter 14 missing", withoutLast.Serialize()},
                          Case{"two-byte value", shortValue.Serialize()},
                          Case{"type 113", otherType.Serialize()}, Case{"class 4", otherClass.Serialize()}}) {
        SCOPED_TRACE(c.name);
        fltest::LogCapture log;
        EXPECT_FALSE(AccessControlsData::Deserialize(c.bytes));
        EXPECT_TRUE(log.Contains(300, L"AccessControlsData::Deserialize: Invalid AccessControlsData"));
    }
}

TEST_F(AccessControlsDataTest, BytesThatAreNoCommandGiveNoRecordAndTheExceptionLine) {
    fltest::LogCapture log;
    const uint8_t garbage[] = {114, 3, 1, 0xff, 0xff, 0xff, 0x7f};
    EXPECT_FALSE(AccessControlsData::Deserialize(flstd::ByteArrayWrapper(garbage, sizeof garbage)));
    EXPECT_TRUE(log.Contains(L"AccessControlsData::Deserialize: Deserialization failed exception: "));
}

}  // namespace
