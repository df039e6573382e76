#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Participant/ParticipantIdentifier.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::InvalidParticipantIdentifier;
using flhelper::ParticipantIdentifier;

class ParticipantIdentifierTest : public fltest::CoreRuntime {};

TEST_F(ParticipantIdentifierTest, HalvesMakeTheValue) {
    const ParticipantIdentifier id(1, 2);
    EXPECT_EQ(4294967298ULL, id.GetValue());
    EXPECT_EQ(1u, id.GetHigh());
    EXPECT_EQ(2u, id.GetLow());
    EXPECT_EQ(id, ParticipantIdentifier(4294967298ULL));
    EXPECT_EQ(L"[1,2]", id.ToString());

    std::wostringstream stream;
    stream << ParticipantIdentifier(12, 7) << L" " << ParticipantIdentifier(0xFFFFFFFF, 0);
    EXPECT_EQ(L"[12,7] [4294967295,0]", stream.str());
}

TEST_F(ParticipantIdentifierTest, ValidOnlyWithBothHalves) {
    EXPECT_TRUE(ParticipantIdentifier(1, 2).IsValid());
    EXPECT_FALSE(ParticipantIdentifier(0, 5).IsValid());
    EXPECT_FALSE(ParticipantIdentifier(5, 0).IsValid());
    EXPECT_FALSE(InvalidParticipantIdentifier.IsValid());
    EXPECT_EQ(0u, InvalidParticipantIdentifier.GetValue());
    EXPECT_EQ(InvalidParticipantIdentifier, ParticipantIdentifier());
}

TEST_F(ParticipantIdentifierTest, OrderFollowsTheValue) {
    EXPECT_LT(ParticipantIdentifier(1, 0xFFFFFFFF), ParticipantIdentifier(2, 0));
    EXPECT_LT(ParticipantIdentifier(2, 1), ParticipantIdentifier(2, 2));
    EXPECT_NE(ParticipantIdentifier(1, 2), ParticipantIdentifier(2, 1));
    const std::unordered_set<ParticipantIdentifier> set = {ParticipantIdentifier(1, 2),
                                                           ParticipantIdentifier(1, 2)};
    EXPECT_EQ(1u, set.size());
}

TEST_F(ParticipantIdentifierTest, EightBytesLittleEndian) {
    const ParticipantIdentifier id(1, 2);
    const flstd::ByteArrayWrapper bytes = id.Serialize();
    ASSERT_EQ(8u, bytes.GetLength());
    EXPECT_EQ((std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0}),
              std::vector<uint8_t>(bytes.GetData(), bytes.GetData() + 8));
    EXPECT_EQ(id, ParticipantIdentifier::FromByteArray(bytes));

    BCommand command(4);
    id.AddToCommand(command, 1);
    EXPECT_EQ((std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0}), command.GetParamAsBuffer(1));
    EXPECT_EQ(id, ParticipantIdentifier::FromCommand(command, 1));
}

TEST_F(ParticipantIdentifierTest, OtherLengthsReadAsInvalid) {
    const uint8_t nine[9] = {2, 0, 0, 0, 1, 0, 0, 0, 0};
    for (uint64_t length : {0, 1, 4, 7, 9}) {
        EXPECT_EQ(InvalidParticipantIdentifier, ParticipantIdentifier::FromBytes(nine, length)) << length;
        BCommand command(4);
        command.AddParam(1, nine, length);
        EXPECT_EQ(InvalidParticipantIdentifier, ParticipantIdentifier::FromCommand(command, 1)) << length;
    }
    EXPECT_EQ(InvalidParticipantIdentifier, ParticipantIdentifier::FromBytes(nullptr, 8));
    EXPECT_EQ(InvalidParticipantIdentifier, ParticipantIdentifier::FromCommand(BCommand(4), 1));
}

}  // namespace
