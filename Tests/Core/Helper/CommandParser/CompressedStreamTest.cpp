#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/BCommandParserFactory.h"
#include "Core/Helper/CommandParser/DoubleLayeredDataBCommandParser.h"
#include "Core/Helper/CommandParser/ParserTestSupport.h"
#include "Core/Helper/StreamData/IStreamData.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::BCommand;
using flhelper::IBCommandParser;
using fltest::DrainCommands;
using fltest::ParserBytes;
using fltest::WireBytes;

// The sending side: commands serialised into a compressor, flushed like a sender flushes each packet.
class Sender {
public:
    explicit Sender(int kind)
        : m_compressor(flhelper::StreamDataFactory::CreateFactory()->Create(false, kind, false)) {}

    bool IsValid() const { return m_compressor != nullptr; }

    void Send(const BCommand& command) { command.SerializeToStream(*m_compressor); }
    void Flush() { m_compressor->Flush(); }
    // Starts a new compressed stream (what the sender does before the receiver's Reset).
    void Restart() { m_compressor->ResetCompression(); }

    ParserBytes TakeOutput() {
        ParserBytes out(m_compressor->GetSize());
        EXPECT_TRUE(m_compressor->Pop(out.data(), out.size()));
        return out;
    }

private:
    std::shared_ptr<flhelper::IStreamData> m_compressor;
};

std::vector<BCommand> RandomCommands(std::mt19937& random, size_t count) {
    std::vector<BCommand> commands;
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> paramCount(0, 6);
    std::uniform_int_distribution<int> sizeClass(0, 9);
    for (size_t i = 0; i < count; ++i) {
        BCommand command(static_cast<uint8_t>(byte(random)));
        const int params = paramCount(random);
        for (int p = 0; p < params; ++p) {
            // Mostly small values, some empty, a few larger than an LZ4 block.
            const int sizeKind = sizeClass(random);
            size_t size = sizeKind == 0  ? 0
                          : sizeKind < 9 ? std::uniform_int_distribution<size_t>(1, 300)(random)
                                         : std::uniform_int_distribution<size_t>(1, 70000)(random);
            std::vector<uint8_t> value(size);
            // Half the values compressible, half random.
            const bool text = (byte(random) & 1) != 0;
            for (size_t k = 0; k < size; ++k) {
                value[k] = text ? static_cast<uint8_t>('a' + (k % 7)) : static_cast<uint8_t>(byte(random));
            }
            const auto id = static_cast<uint8_t>(byte(random));
            if (size == 0) {
                command.AddEmptyParam(id);
            } else {
                command.AddParam(id, value.data(), value.size());
            }
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

// Feeds the bytes in random slices, taking out every command that is complete after each slice.
std::vector<std::shared_ptr<BCommand>> FeedInSlices(IBCommandParser& parser, const ParserBytes& bytes,
                                                    std::mt19937& random) {
    std::vector<std::shared_ptr<BCommand>> got;
    std::uniform_int_distribution<size_t> sliceSize(1, 4096);
    for (size_t offset = 0; offset < bytes.size();) {
        const size_t n = std::min(sliceSize(random), bytes.size() - offset);
        parser.Write(bytes.data() + offset, n);
        offset += n;
        for (auto& command : DrainCommands(parser)) got.push_back(std::move(command));
    }
    return got;
}

void ExpectSameCommands(const std::vector<std::shared_ptr<BCommand>>& got,
                        const std::vector<BCommand>& sent) {
    ASSERT_EQ(got.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(*got[i], sent[i]) << "command " << i;
    }
}

class CompressedStreamTest : public fltest::CoreRuntime, public ::testing::WithParamInterface<int> {};

TEST_P(CompressedStreamTest, CommandsComeOutEqualAndInOrder) {
    std::mt19937 random(GetParam() * 7919u);
    Sender sender(GetParam());
    ASSERT_TRUE(sender.IsValid());
    const std::vector<BCommand> sent = RandomCommands(random, 300);
    for (size_t i = 0; i < sent.size(); ++i) {
        sender.Send(sent[i]);
        if (i % 5 == 4) sender.Flush();
    }
    sender.Flush();

    auto parser = flhelper::BCommandParserFactory().CreateParser(false, GetParam());
    const auto got = FeedInSlices(*parser, sender.TakeOutput(), random);
    ExpectSameCommands(got, sent);
    EXPECT_TRUE(parser->IsIdle());
    EXPECT_FALSE(parser->IsMalformed());
}

TEST_P(CompressedStreamTest, ResetFollowsTheSendersRestart) {
    std::mt19937 random(GetParam() * 104729u);
    Sender sender(GetParam());
    ASSERT_TRUE(sender.IsValid());
    const std::vector<BCommand> before = RandomCommands(random, 40);
    const std::vector<BCommand> after = RandomCommands(random, 40);

    for (const BCommand& command : before) sender.Send(command);
    sender.Flush();
    const ParserBytes first = sender.TakeOutput();
    sender.Restart();
    for (const BCommand& command : after) sender.Send(command);
    sender.Flush();
    const ParserBytes second = sender.TakeOutput();

    auto parser = flhelper::BCommandParserFactory().CreateParser(false, GetParam());
    const auto gotBefore = FeedInSlices(*parser, first, random);
    ExpectSameCommands(gotBefore, before);
    parser->Reset();
    const auto gotAfter = FeedInSlices(*parser, second, random);
    ExpectSameCommands(gotAfter, after);
    ASSERT_FALSE(gotAfter.empty());
    // The first command of the new stream carries the start marker again.
    EXPECT_EQ(gotAfter.front()->GetRoutingWord() & 1, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CompressedStreamTest, ::testing::Values(1, 3, 10, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Kind" + std::to_string(info.param);
                         });

class CompressedDoubleLayered : public fltest::CoreRuntime {};

TEST_F(CompressedDoubleLayered, CompressedMainLayerPairsWithThePlainSideLayer) {
    std::mt19937 random(5);
    Sender sender(flhelper::StreamDataCompression::LZ4);
    const std::vector<BCommand> mains = RandomCommands(random, 20);
    flhelper::DoubleLayeredDataBCommandParser parser(flhelper::StreamDataCompression::LZ4);
    for (size_t i = 0; i < mains.size(); ++i) {
        sender.Send(mains[i]);
        sender.Flush();
        const ParserBytes main = sender.TakeOutput();
        BCommand side(40);
        side.AddParamUInt32(1, static_cast<uint32_t>(i));
        const ParserBytes sideBytes = WireBytes(side);
        parser.Write(main.data(), main.size(), sideBytes.data(), sideBytes.size());
        auto command = parser.GetNextCommand();
        ASSERT_TRUE(command) << i;
        EXPECT_EQ(*command, mains[i]);
        ASSERT_TRUE(command->GetEmbeddedCommand());
        EXPECT_EQ(*command->GetEmbeddedCommand(), side);
    }
    EXPECT_TRUE(parser.IsIdle());
}

}  // namespace
