#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/BCommandParser.h"
#include "Core/Helper/CommandParser/BCommandParserFactory.h"
#include "Core/Helper/CommandParser/DoubleLayeredDataBCommandParser.h"
#include "Core/Helper/CommandParser/ParserTestSupport.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flhelper::BCommandParser;
using fltest::DrainCommands;
using fltest::ParserBytes;
using fltest::WireBytes;
using fltest::WriteBytes;

class BCommandParserTest : public fltest::CoreRuntime {
protected:
    BCommandParser parser{flhelper::StreamDataCompression::None};
};

TEST_F(BCommandParserTest, StartMarkerStampsTheFirstCommandsAfterAStart) {
    WriteBytes(parser, {0x07, 0x00});
    auto first = parser.GetNextCommand();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetCommandType(), 7);
    EXPECT_EQ(first->GetParamCount(), 0u);
    EXPECT_EQ(first->GetRoutingWord(), 1);
    EXPECT_FALSE(parser.GetNextCommand());

    WriteBytes(parser, {0x08, 0x00});
    auto second = parser.GetNextCommand();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetCommandType(), 8);
    EXPECT_EQ(second->GetRoutingWord(), 0);
}

TEST_F(BCommandParserTest, StartMarkerStaysUntilACommandEmptiesTheStream) {
    WriteBytes(parser, {0x07, 0x00, 0x08, 0x00});
    auto commands = DrainCommands(parser);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0]->GetCommandType(), 7);
    EXPECT_EQ(commands[0]->GetRoutingWord(), 1);
    EXPECT_EQ(commands[1]->GetCommandType(), 8);
    EXPECT_EQ(commands[1]->GetRoutingWord(), 1);

    WriteBytes(parser, {0x09, 0x00});
    auto third = parser.GetNextCommand();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetRoutingWord(), 0);
}

TEST_F(BCommandParserTest, EmptyParameterCompletesTheCommand) {
    WriteBytes(parser, {0x07, 0x01, 0x05, 0x00, 0x00, 0x00, 0x00});
    auto command = parser.GetNextCommand();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetCommandType(), 7);
    EXPECT_EQ(command->GetParamIds(), std::vector<uint8_t>{5});
    EXPECT_TRUE(command->HasParam(5));
    EXPECT_EQ(command->GetParamLength(5), 0u);
    EXPECT_TRUE(parser.IsIdle());
}

TEST_F(BCommandParserTest, HalfACommandWaitsForTheRest) {
    WriteBytes(parser, {0x07, 0x01, 0x05, 0x02});
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_FALSE(parser.IsIdle());

    WriteBytes(parser, {0x00, 0x00, 0x00, 0x41, 0x42});
    auto command = parser.GetNextCommand();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetCommandType(), 7);
    EXPECT_EQ(command->GetParamNarrowString(5), (std::pair<uint64_t, std::string>{2, "AB"}));
    EXPECT_TRUE(parser.IsIdle());
}

TEST_F(BCommandParserTest, IsIdleIsFalseWhileBytesWaitOrACommandIsHalfRead) {
    EXPECT_TRUE(parser.IsIdle());
    // Bytes buffered but not yet read.
    WriteBytes(parser, {0x07});
    EXPECT_FALSE(parser.IsIdle());
    // Header read, parameters still to come, nothing buffered.
    WriteBytes(parser, {0x01});
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_FALSE(parser.IsIdle());
}

TEST_F(BCommandParserTest, EverySplitOfTheStreamGivesTheSameCommands) {
    BCommand a(63, BCommand::StreamId{12});
    a.AddParamUInt32(1, 0xDEADBEEF);
    a.AddEmptyParam(2);
    a.AddParamString(3, L"text");
    BCommand b(9);
    BCommand c(200, 3);
    c.AddParamUInt64(0, 42);
    ParserBytes stream = WireBytes(a);
    for (const BCommand* command : {&b, &c}) {
        const ParserBytes wire = WireBytes(*command);
        stream.insert(stream.end(), wire.begin(), wire.end());
    }

    for (size_t split = 0; split <= stream.size(); ++split) {
        SCOPED_TRACE(split);
        BCommandParser fresh(flhelper::StreamDataCompression::None);
        std::vector<std::shared_ptr<BCommand>> got;
        fresh.Write(stream.data(), split);
        for (auto& command : DrainCommands(fresh)) got.push_back(command);
        fresh.Write(stream.data() + split, stream.size() - split);
        for (auto& command : DrainCommands(fresh)) got.push_back(command);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(*got[0], a);
        EXPECT_EQ(*got[1], b);
        EXPECT_EQ(*got[2], c);
        EXPECT_TRUE(fresh.IsIdle());
    }
}

TEST_F(BCommandParserTest, ByteByByteGivesTheCommandOnlyWithItsLastByte) {
    BCommand command(17, 4);
    command.AddParamUInt16(3, 0x1234);
    const ParserBytes wire = WireBytes(command);
    for (size_t i = 0; i + 1 < wire.size(); ++i) {
        parser.Write(&wire[i], 1);
        EXPECT_FALSE(parser.GetNextCommand()) << i;
    }
    parser.Write(&wire.back(), 1);
    auto got = parser.GetNextCommand();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, command);
}

TEST_F(BCommandParserTest, RepeatedParameterIdKeepsTheLastValue) {
    WriteBytes(parser, {0x07, 0x02, 0x05, 0x01, 0x00, 0x00, 0x00, 0x41, 0x05, 0x01, 0x00, 0x00, 0x00, 0x42});
    auto command = parser.GetNextCommand();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetParamCount(), 1u);
    EXPECT_EQ(command->GetParamNarrowString(5).second, "B");
}

TEST_F(BCommandParserTest, FlagsStampOnlyTheNextCommand) {
    parser.SetFlags(2);
    WriteBytes(parser, {0x07, 0x00, 0x08, 0x00});
    auto commands = DrainCommands(parser);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0]->GetRoutingWord(), 3);
    EXPECT_EQ(commands[1]->GetRoutingWord(), 1);

    // Without the start marker the flags alone are the routing word; bits accumulate until a command takes
    // them.
    parser.SetFlags(0x100);
    parser.SetFlags(0x4);
    WriteBytes(parser, {0x09, 0x00, 0x0A, 0x00});
    commands = DrainCommands(parser);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0]->GetRoutingWord(), 0x104);
    EXPECT_EQ(commands[1]->GetRoutingWord(), 0);
}

TEST_F(BCommandParserTest, ResetParseStateDropsTheHalfReadCommandAndRestartsTheMarker) {
    WriteBytes(parser, {0x07, 0x00});
    ASSERT_TRUE(parser.GetNextCommand());
    parser.SetFlags(0x10);
    WriteBytes(parser, {0x07, 0x02, 0x05, 0x01, 0x00, 0x00, 0x00, 0x41, 0x06});
    EXPECT_FALSE(parser.GetNextCommand());

    parser.ResetParseState();
    EXPECT_TRUE(parser.IsIdle());
    WriteBytes(parser, {0x08, 0x00});
    auto command = parser.GetNextCommand();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetCommandType(), 8);
    EXPECT_EQ(command->GetParamCount(), 0u);
    // The flags went with the reset; the start marker is back.
    EXPECT_EQ(command->GetRoutingWord(), 1);
}

TEST_F(BCommandParserTest, ResetDropsBufferedBytesAndRestartsTheMarker) {
    WriteBytes(parser, {0x07, 0x00});
    ASSERT_TRUE(parser.GetNextCommand());
    WriteBytes(parser, {0x07, 0x01, 0x05});
    EXPECT_FALSE(parser.GetNextCommand());

    parser.Reset();
    EXPECT_TRUE(parser.IsIdle());
    WriteBytes(parser, {0x08, 0x00});
    auto command = parser.GetNextCommand();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetCommandType(), 8);
    EXPECT_EQ(command->GetRoutingWord(), 1);
}

TEST_F(BCommandParserTest, NothingWrittenForLengthZeroOrNull) {
    const uint8_t byte = 0x07;
    parser.Write(&byte, 0);
    parser.Write(nullptr, 0);
    EXPECT_TRUE(parser.IsIdle());
}

TEST_F(BCommandParserTest, SideBytesAreRefusedWithoutTakingTheMainBytes) {
    const ParserBytes main{0x07, 0x00};
    const ParserBytes side{0x08, 0x00};
    EXPECT_THROW(parser.Write(main.data(), main.size(), side.data(), side.size()), flstd::CException);
    EXPECT_TRUE(parser.IsIdle());
}

TEST_F(BCommandParserTest, CompressionKindIsTheOneAskedFor) {
    for (int kind : {1, 2, 5, 8, 10, 11, 12}) {
        EXPECT_EQ(BCommandParser(kind).GetCompressionKind(), kind);
    }
}

TEST_F(BCommandParserTest, UnsupportedKindsThrow) {
    for (int kind : {0, 9, 13, -1}) {
        EXPECT_THROW(BCommandParser{kind}, flstd::CException) << kind;
    }
}

TEST_F(BCommandParserTest, FactoryMakesTheKindOfParserAskedFor) {
    flhelper::BCommandParserFactory factory;
    auto single = factory.CreateParser(false, 3);
    ASSERT_TRUE(single);
    EXPECT_TRUE(std::dynamic_pointer_cast<BCommandParser>(single));
    EXPECT_EQ(single->GetCompressionKind(), 3);

    auto layered = factory.CreateParser(true, 11);
    ASSERT_TRUE(layered);
    EXPECT_TRUE(std::dynamic_pointer_cast<flhelper::DoubleLayeredDataBCommandParser>(layered));
    EXPECT_EQ(layered->GetCompressionKind(), 11);

    EXPECT_THROW(factory.CreateParser(false, 9), flstd::CException);
    EXPECT_THROW(factory.CreateParser(true, 13), flstd::CException);
}

// A reader thread takes commands while a writer thread feeds them in small slices.
TEST_F(BCommandParserTest, ReaderAndWriterOnDifferentThreadsKeepTheOrder) {
    constexpr int kCount = 2000;
    ParserBytes stream;
    for (int i = 0; i < kCount; ++i) {
        BCommand command(static_cast<uint8_t>(i % 251));
        command.AddParamInt32(1, i);
        const ParserBytes wire = WireBytes(command);
        stream.insert(stream.end(), wire.begin(), wire.end());
    }
    std::thread writer([&] {
        for (size_t offset = 0; offset < stream.size(); offset += 7) {
            parser.Write(stream.data() + offset, std::min<size_t>(7, stream.size() - offset));
        }
    });
    int next = 0;
    while (next < kCount) {
        if (auto command = parser.GetNextCommand()) {
            ASSERT_EQ(command->GetParamInt32(1).second, next);
            ++next;
        } else {
            std::this_thread::yield();
        }
    }
    writer.join();
    EXPECT_TRUE(parser.IsIdle());
}

// Over-long announced lengths: a few bytes must not make the parser wait for (and buffer) gigabytes.
class BCommandParserLimitTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        log.emplace();
    }

    std::optional<fltest::LogCapture> log;
};

TEST_F(BCommandParserLimitTest, LengthAboveTheContainerLimitMarksTheStreamMalformed) {
    BCommandParser parser(flhelper::StreamDataCompression::None);
    EXPECT_EQ(parser.GetMaxParamLength(), 0x2000000u);
    // Raised as far as it goes, the cap is the container's own limit.
    parser.SetMaxParamLength(0xFFFFFFFF);
    EXPECT_EQ(parser.GetMaxParamLength(), 0x7FFFFFFFu);
    WriteBytes(parser, {0x07, 0x00});
    ASSERT_TRUE(parser.GetNextCommand());
    EXPECT_FALSE(parser.IsMalformed());

    WriteBytes(parser, {0x07, 0x01, 0x05, 0x00, 0x00, 0x00, 0x80, 0x41, 0x42, 0x08, 0x00});
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_TRUE(parser.IsMalformed());
    EXPECT_TRUE(parser.IsIdle());
    EXPECT_EQ(log->Count("!!  BCommandParser::GetNextCommand(): parameter 5 of command type 7 announces "
                         "2147483648 bytes, more than the limit of 2147483647; the stream is dropped as "
                         "malformed\n"),
              1u)
        << log->Logged();

    // The position of the next command is lost: what follows is discarded, not misread as commands.
    WriteBytes(parser, {0x08, 0x00});
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_TRUE(parser.IsIdle());
    EXPECT_TRUE(parser.IsMalformed());

    // The owner resynchronises at a command boundary.
    parser.ResetParseState();
    EXPECT_FALSE(parser.IsMalformed());
    WriteBytes(parser, {0x08, 0x00});
    auto command = parser.GetNextCommand();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetCommandType(), 8);
    EXPECT_EQ(command->GetRoutingWord(), 1);
}

TEST_F(BCommandParserLimitTest, OwnersCapIsInclusiveAndResetClearsTheState) {
    BCommandParser parser(flhelper::StreamDataCompression::None);
    parser.SetMaxParamLength(3);
    EXPECT_EQ(parser.GetMaxParamLength(), 3u);
    WriteBytes(parser, {0x07, 0x01, 0x05, 0x03, 0x00, 0x00, 0x00, 0x41, 0x42, 0x43});
    auto command = parser.GetNextCommand();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->GetParamNarrowString(5).second, "ABC");
    EXPECT_FALSE(parser.IsMalformed());

    WriteBytes(parser, {0x07, 0x01, 0x05, 0x04, 0x00, 0x00, 0x00});
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_TRUE(parser.IsMalformed());
    EXPECT_EQ(log->Count("announces 4 bytes, more than the limit of 3;"), 1u);

    parser.Reset();
    EXPECT_FALSE(parser.IsMalformed());
    WriteBytes(parser, {0x08, 0x00});
    ASSERT_TRUE(parser.GetNextCommand());

    // A cap above the container's own limit is that limit.
    parser.SetMaxParamLength(0xFFFFFFFF);
    EXPECT_EQ(parser.GetMaxParamLength(), 0x7FFFFFFFu);
}

TEST_F(BCommandParserLimitTest, UndecodableCompressedInputReportsMalformedUntilReset) {
    BCommandParser parser(flhelper::StreamDataCompression::LZ4);
    // One LZ4 block of 3 bytes whose token announces more literals than the block holds.
    WriteBytes(parser, {0x03, 0x00, 0xFF, 0xFF, 0xFF});
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_TRUE(parser.IsMalformed());
    parser.Reset();
    EXPECT_FALSE(parser.IsMalformed());
}

}  // namespace
