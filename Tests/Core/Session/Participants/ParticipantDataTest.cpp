#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Session/Participants/ParticipantData.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::ParticipantData;

using Bytes = std::vector<uint8_t>;

Bytes ParamBytes(const BCommand& command, uint8_t id) { return command.GetParamAsBuffer(id); }

class ParticipantDataTest : public fltest::CoreRuntime {};

TEST_F(ParticipantDataTest, NewDataIsAnEmptyTypeFourCommand) {
    const ParticipantData data;
    EXPECT_EQ(4, data.GetCommand().GetCommandType());
    EXPECT_EQ(0u, data.GetCommand().GetParamCount());
    EXPECT_TRUE(data.GetList().empty());

    // Every reader gives its empty value.
    EXPECT_EQ(0u, data.GetIdentifierValue());
    EXPECT_EQ(0u, data.GetRoleFlags());
    EXPECT_EQ(L"", data.GetName());
    EXPECT_FALSE(data.GetFlag102());
    EXPECT_EQ(0u, data.GetType());
    EXPECT_TRUE(data.GetWordList().empty());
    EXPECT_EQ(0u, data.GetAccessMode());
    EXPECT_FALSE(data.GetOptional107().has_value());
    EXPECT_EQ("", data.GetNarrowText());
    EXPECT_EQ(0u, data.GetCompressionMask());
}

TEST_F(ParticipantDataTest, DataFromACommandCopiesItWithAnEmptyList) {
    BCommand command(9);
    command.AddParamUInt32(100, 5);
    command.AddParamUInt32(77, 1);
    ParticipantData data(command);
    EXPECT_EQ(command, data.GetCommand());
    EXPECT_EQ(9, data.GetCommand().GetCommandType());
    EXPECT_TRUE(data.GetList().empty());
    EXPECT_EQ(5u, data.GetRoleFlags());

    // The copy is the data's own: changing the data leaves the command as it was.
    data.SetRoleFlags(1);
    EXPECT_EQ(5u, command.GetParamUInt32(100).second);

    data.AddToList(BCommand(3));
    EXPECT_EQ(1u, data.GetList().size());
    const ParticipantData copy(data);
    EXPECT_EQ(1u, copy.GetList().size());
    data.ClearList();
    EXPECT_TRUE(data.GetList().empty());
}

TEST_F(ParticipantDataTest, WritersUseTheWireEncodings) {
    ParticipantData data;
    data.SetIdentifierValue(0x0000000100000002ULL);
    data.SetRoleFlags(4);
    data.SetName(L"Ab");
    data.SetFlag102(true);
    data.SetType(1);
    data.SetWordList({0x0102030405060708ULL, 9});
    data.SetAccessMode(0x40);
    data.SetOptional107(77);
    data.SetNarrowText("pic");
    data.SetCompressionMask(0x1DFE);

    const BCommand& command = data.GetCommand();
    EXPECT_EQ((Bytes{2, 0, 0, 0, 1, 0, 0, 0}), ParamBytes(command, 1));
    EXPECT_EQ((Bytes{4, 0, 0, 0}), ParamBytes(command, 100));
    EXPECT_EQ((Bytes{'A', 0, 'b', 0, 0, 0}), ParamBytes(command, 101));
    EXPECT_EQ((Bytes{1}), ParamBytes(command, 102));
    EXPECT_EQ((Bytes{1, 0, 0, 0}), ParamBytes(command, 104));
    EXPECT_EQ((Bytes{8, 7, 6, 5, 4, 3, 2, 1, 9, 0, 0, 0, 0, 0, 0, 0}), ParamBytes(command, 105));
    EXPECT_EQ((Bytes{0x40, 0, 0, 0}), ParamBytes(command, 106));
    EXPECT_EQ((Bytes{77, 0, 0, 0}), ParamBytes(command, 107));
    EXPECT_EQ((Bytes{'p', 'i', 'c'}), ParamBytes(command, 108));
    EXPECT_EQ((Bytes{0xFE, 0x1D, 0, 0, 0, 0, 0, 0}), ParamBytes(command, 121));

    EXPECT_EQ(0x0000000100000002ULL, data.GetIdentifierValue());
    EXPECT_EQ(4u, data.GetRoleFlags());
    EXPECT_EQ(L"Ab", data.GetName());
    EXPECT_TRUE(data.GetFlag102());
    EXPECT_EQ(1u, data.GetType());
    EXPECT_EQ((std::vector<uint64_t>{0x0102030405060708ULL, 9}), data.GetWordList());
    EXPECT_EQ(0x40u, data.GetAccessMode());
    EXPECT_EQ(77u, data.GetOptional107());
    EXPECT_EQ("pic", data.GetNarrowText());
    EXPECT_EQ(0x1DFEu, data.GetCompressionMask());

    // Writers replace.
    data.SetName(L"Other");
    data.SetAccessMode(2);
    EXPECT_EQ(L"Other", data.GetName());
    EXPECT_EQ(2u, data.GetAccessMode());
    EXPECT_EQ(10u, data.GetCommand().GetParamCount());
}

TEST_F(ParticipantDataTest, EmptyListAndEmptyTextAreStoredAsEmptyValues) {
    ParticipantData data;
    data.SetWordList({});
    data.SetNarrowText("");
    EXPECT_TRUE(data.GetCommand().HasParam(105));
    EXPECT_EQ(0u, data.GetCommand().GetParamLength(105));
    EXPECT_TRUE(data.GetCommand().HasParam(108));
    EXPECT_EQ(0u, data.GetCommand().GetParamLength(108));
    EXPECT_TRUE(data.GetWordList().empty());
    EXPECT_EQ("", data.GetNarrowText());
}

TEST_F(ParticipantDataTest, MalformedParametersReadAsDefaults) {
    BCommand command(4);
    const uint8_t four[4] = {1, 2, 3, 4};
    const uint8_t three[3] = {1, 2, 3};
    const uint8_t twelve[12] = {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    const uint8_t two[2] = {1, 2};
    command.AddParam(1, four, sizeof(four));      // identifier of 4 bytes
    command.AddParam(100, three, sizeof(three));  // roles of 3 bytes
    command.AddParam(101, three, sizeof(three));  // name without terminator
    command.AddParam(102, four, sizeof(four));    // flag of 4 bytes
    command.AddParam(104, three, sizeof(three));
    command.AddParam(105, twelve, sizeof(twelve));  // not a multiple of 8
    command.AddParam(106, three, sizeof(three));
    command.AddParam(107, two, sizeof(two));
    command.AddParam(121, four, sizeof(four));
    const ParticipantData data(command);

    EXPECT_EQ(0u, data.GetIdentifierValue());
    EXPECT_EQ(0u, data.GetRoleFlags());
    EXPECT_EQ(L"", data.GetName());
    EXPECT_FALSE(data.GetFlag102());
    EXPECT_EQ(0u, data.GetType());
    EXPECT_TRUE(data.GetWordList().empty());
    EXPECT_EQ(0u, data.GetAccessMode());
    EXPECT_FALSE(data.GetOptional107().has_value());
    EXPECT_EQ(0u, data.GetCompressionMask());
}

TEST_F(ParticipantDataTest, TypeReadsAsAtMostTwo) {
    ParticipantData data;
    for (const auto& [stored, read] : std::vector<std::pair<uint32_t, uint32_t>>{
             {0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}, {0xFFFFFFFF, 2}}) {
        data.SetType(stored);
        EXPECT_EQ(read, data.GetType()) << stored;
    }
}

}  // namespace
