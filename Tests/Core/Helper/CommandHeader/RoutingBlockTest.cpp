#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/CommandTestSupport.h"
#include "Core/Helper/CommandHeader/RoutingBlock.h"
#include "Core/Helper/Std/CException.h"

namespace {

using flhelper::BCommand;
using flhelper::PackRoutingInfo;
using flhelper::UnpackRoutingInfo;
using fltest::Bytes;
using fltest::ToByteArray;
using fltest::ToBytes;

constexpr uint8_t kBlock = BCommand::ParamRoutingBlock;

// What the receiving side sees: only the parameters travel, never the in-memory fields.
BCommand Transported(const BCommand& command) {
    BCommand received;
    received.DeserializeByteArray(command.Serialize());
    return received;
}

BCommand WithBlock(const Bytes& block) {
    BCommand command(3, 7);
    command.AddParamByteArray(kBlock, ToByteArray(block));
    return command;
}

TEST(RoutingBlock, EmbeddedCommandOnlyIsTagFiveWithLengthBytesAndFourZeros) {
    BCommand command(3, 7);
    command.SetEmbeddedCommand(BCommand(9));
    PackRoutingInfo(command);
    EXPECT_EQ(ToBytes(command.GetParam(kBlock)), (Bytes{0x05, 0x02, 0, 0, 0, 0x09, 0x00, 0, 0, 0, 0}));

    BCommand received = Transported(command);
    ASSERT_EQ(received.GetEmbeddedCommand(), nullptr);
    UnpackRoutingInfo(received);
    ASSERT_NE(received.GetEmbeddedCommand(), nullptr);
    EXPECT_EQ(*received.GetEmbeddedCommand(), BCommand(9));
    EXPECT_FALSE(received.HasParam(kBlock));
    EXPECT_EQ(received.GetParamCount(), 1u);  // only the class is left
}

TEST(RoutingBlock, AllFieldsAreWrittenInTagOrderAndRestored) {
    BCommand embedded(12, 5);
    embedded.AddParamString(1, L"inner");
    BCommand command(3, 7);
    command.SetTarget(0x0102030405060708ULL);
    command.SetStreamSelector(0x11223344);
    command.SetRoutingWord(0xA1B2);
    command.SetRoutingValue(0x55667788);
    command.SetOptionalRoutingValue(0);
    command.SetEmbeddedCommand(embedded);
    PackRoutingInfo(command);

    const Bytes embeddedWire = ToBytes(embedded.Serialize());
    Bytes expected{0x00, 0x08,
                   0x07, 0x06,
                   0x05, 0x04,
                   0x03, 0x02,
                   0x01,  // target
                   0x01, 0x44,
                   0x33, 0x22,
                   0x11,  // stream selector
                   0x02, 0xB2,
                   0xA1,  // routing word
                   0x03, 0x88,
                   0x77, 0x66,
                   0x55,  // routing value
                   0x04, 0x00,
                   0x00, 0x00,
                   0x00,  // optional value, present as 0
                   0x05, static_cast<uint8_t>(embeddedWire.size()),
                   0,    0,
                   0};
    expected.insert(expected.end(), embeddedWire.begin(), embeddedWire.end());
    expected.insert(expected.end(), {0, 0, 0, 0});
    EXPECT_EQ(ToBytes(command.GetParam(kBlock)), expected);

    BCommand received = Transported(command);
    UnpackRoutingInfo(received);
    EXPECT_EQ(received.GetTarget(), 0x0102030405060708ULL);
    EXPECT_EQ(received.GetStreamSelector(), 0x11223344u);
    EXPECT_EQ(received.GetRoutingWord(), 0xA1B2);
    EXPECT_EQ(received.GetRoutingValue(), 0x55667788u);
    EXPECT_EQ(received.GetOptionalRoutingValue(), std::optional<uint32_t>(0));
    ASSERT_NE(received.GetEmbeddedCommand(), nullptr);
    EXPECT_EQ(*received.GetEmbeddedCommand(), embedded);
    EXPECT_EQ(received, BCommand(3, 7));
}

TEST(RoutingBlock, NothingSetWritesNoBlockAndPackingAgainReplacesIt) {
    BCommand command(3, 7);
    PackRoutingInfo(command);
    EXPECT_FALSE(command.HasParam(kBlock));

    command.SetRoutingWord(1);
    PackRoutingInfo(command);
    EXPECT_EQ(ToBytes(command.GetParam(kBlock)), (Bytes{0x02, 0x01, 0x00}));
    command.SetRoutingWord(2);
    PackRoutingInfo(command);
    EXPECT_EQ(ToBytes(command.GetParam(kBlock)), (Bytes{0x02, 0x02, 0x00}));
}

TEST(RoutingBlock, ReadersAcceptAnyOrderAndSkipUnknownTags) {
    // Tag 1 (selector 2), then tag 0 (target 9).
    BCommand reordered = WithBlock({0x01, 0x02, 0, 0, 0, 0x00, 0x09, 0, 0, 0, 0, 0, 0, 0});
    UnpackRoutingInfo(reordered);
    EXPECT_EQ(reordered.GetStreamSelector(), 2u);
    EXPECT_EQ(reordered.GetTarget(), 9u);
    EXPECT_FALSE(reordered.HasParam(kBlock));

    // An unknown tag byte moves the walk on by one byte.
    BCommand unknown = WithBlock({0x07, 0x02, 0x05, 0x00, 0xEE, 0x03, 0x04, 0, 0, 0});
    UnpackRoutingInfo(unknown);
    EXPECT_EQ(unknown.GetRoutingWord(), 5);
    EXPECT_EQ(unknown.GetRoutingValue(), 4u);
    EXPECT_FALSE(unknown.HasParam(kBlock));
}

TEST(RoutingBlock, EmbeddedRecordAdvancesByItsOwnLength) {
    // L = 4 holds a 2-byte command and 2 padding zeros; the selector record follows the 4 zero bytes.
    BCommand command =
        WithBlock({0x05, 0x04, 0, 0, 0, 0x09, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0x01, 0x02, 0, 0, 0});
    UnpackRoutingInfo(command);
    ASSERT_NE(command.GetEmbeddedCommand(), nullptr);
    EXPECT_EQ(*command.GetEmbeddedCommand(), BCommand(9));
    EXPECT_EQ(command.GetStreamSelector(), 2u);
}

TEST(RoutingBlock, AbsentOrEmptyBlockChangesNothing) {
    BCommand absent(3, 7);
    UnpackRoutingInfo(absent);
    EXPECT_EQ(absent, BCommand(3, 7));

    BCommand empty(3, 7);
    empty.AddEmptyParam(kBlock);
    UnpackRoutingInfo(empty);
    EXPECT_TRUE(empty.HasParam(kBlock));
    EXPECT_EQ(empty.GetTarget(), 0u);
}

TEST(RoutingBlock, TruncatedOrMalformedRecordsThrowAndLeaveTheCommandUnchanged) {
    const std::vector<Bytes> blocks{
        {0x00, 0x01, 0x02},                                                  // target cut short
        {0x01, 0x02, 0x00},                                                  // selector cut short
        {0x02, 0x01},                                                        // routing word cut short
        {0x03, 0x00, 0x00, 0x00},                                            // routing value cut short
        {0x04, 0x00},                                                        // optional value cut short
        {0x05, 0x02, 0x00},                                                  // length cut short
        {0x05, 0x02, 0, 0, 0, 0x09, 0x00, 0, 0, 0},                          // one trailing zero missing
        {0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0x09, 0x00, 0, 0, 0, 0},              // length far past the end
        {0x01, 0x02, 0, 0, 0, 0x05, 0x02, 0, 0, 0, 0x09, 0x03, 0, 0, 0, 0},  // embedded command malformed
    };
    for (const Bytes& block : blocks) {
        SCOPED_TRACE(::testing::PrintToString(block));
        BCommand command = WithBlock(block);
        EXPECT_THROW(UnpackRoutingInfo(command), flstd::CException);
        EXPECT_EQ(ToBytes(command.GetParam(kBlock)), block);
        EXPECT_EQ(command.GetStreamSelector(), 0u);
        EXPECT_EQ(command.GetTarget(), 0u);
        EXPECT_EQ(command.GetEmbeddedCommand(), nullptr);
    }
}

TEST(RoutingBlock, TruncationMessageNamesTheRecord) {
    BCommand command = WithBlock({0x01, 0x02, 0, 0, 0, 0x05, 0x02, 0, 0, 0, 0x09, 0x00, 0, 0, 0});
    try {
        UnpackRoutingInfo(command);
        FAIL() << "no exception";
    } catch (const flstd::CException& e) {
        EXPECT_STREQ(
            e.what(),
            "BCommand::UnpackRoutingInfo(): record with tag 5 at offset 5 needs 11 bytes, 10 left in "
            "block");
    }
}

}  // namespace
