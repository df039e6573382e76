#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/BCommandParser.h"
#include "Core/Helper/CommandParser/ParserTestSupport.h"
#include "Core/Helper/StreamData/IStreamData.h"
#include "Core/Helper/StreamData/StreamDataBase.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommandParser;
using flhelper::IStreamData;
using flhelper::StreamDataBase;
using fltest::ParserBytes;
namespace Kind = flhelper::StreamDataCompression;

constexpr size_t kMiB = 1024 * 1024;
// The default largest parameter with its command and parameter headers.
constexpr size_t kDefaultOutputLimit = BCommandParser::DefaultMaxParamLength + 7;
// What the stream may hold at most: the limit, passed by at most one LZ4 ring turn, grown by half again.
constexpr size_t kMostCapacity = (kDefaultOutputLimit + 0x20000) * 3 / 2;

void AppendUInt32(ParserBytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// A sender's compressor whose output is collected as it goes, so that it never holds much itself.
class Wire {
public:
    explicit Wire(int kind)
        : m_compressor(flhelper::StreamDataFactory::CreateFactory()->Create(false, kind, false)) {}

    void Push(const uint8_t* bytes, size_t length) {
        m_compressor->Push(bytes, length, false);
        Collect();
    }
    void Push(const ParserBytes& bytes) { Push(bytes.data(), bytes.size()); }
    // Zero bytes, fed a MiB at a time.
    void PushZeros(uint64_t count) {
        static const std::vector<uint8_t> zeros(kMiB, 0);
        for (uint64_t left = count; left > 0;) {
            const size_t piece = static_cast<size_t>(std::min<uint64_t>(left, zeros.size()));
            Push(zeros.data(), piece);
            left -= piece;
        }
    }
    ParserBytes Take() {
        m_compressor->Flush();
        Collect();
        return std::move(m_bytes);
    }

private:
    void Collect() {
        const size_t size = m_compressor->GetSize();
        const size_t old = m_bytes.size();
        m_bytes.resize(old + size);
        EXPECT_TRUE(m_compressor->Pop(m_bytes.data() + old, size));
    }

    std::shared_ptr<IStreamData> m_compressor;
    ParserBytes m_bytes;
};

// Command 7 with one parameter 5 of `length` zero bytes, compressed.
ParserBytes OneZeroParameter(int kind, uint32_t length) {
    ParserBytes header{0x07, 0x01, 0x05};
    AppendUInt32(header, length);
    Wire wire(kind);
    wire.Push(header);
    wire.PushZeros(length);
    return wire.Take();
}

size_t PeakCapacity(const BCommandParser& parser) {
    return std::dynamic_pointer_cast<StreamDataBase>(parser.GetStreamForTests())->GetPeakCapacityForTests();
}

class DecompressionLimitTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        log.emplace();
    }

    std::optional<fltest::LogCapture> log;
};

TEST_F(DecompressionLimitTest, StreamLimitFollowsTheLargestParameterLength) {
    BCommandParser parser(Kind::ZLibLevel6);
    const auto stream = parser.GetStreamForTests();
    EXPECT_EQ(parser.GetMaxParamLength(), 0x2000000u);
    EXPECT_EQ(stream->GetOutputLimit(), 0x2000007u);
    parser.SetMaxParamLength(100);
    EXPECT_EQ(stream->GetOutputLimit(), 107u);
    parser.SetMaxParamLength(0xFFFFFFFF);
    EXPECT_EQ(parser.GetMaxParamLength(), 0x7FFFFFFFu);
    EXPECT_EQ(stream->GetOutputLimit(), 0x80000006u);
}

// A few MiB on the wire announcing and inflating to one parameter of 1 GiB: the announced length is
// refused while the stream holds no more than its limit, and after Reset the parser reads the next stream.
class DecompressionBombTest : public DecompressionLimitTest, public ::testing::WithParamInterface<int> {};

TEST_P(DecompressionBombTest, OneGiBParameterIsRefusedBeforeItIsInflated) {
    const int kind = GetParam();
    const ParserBytes bomb = OneZeroParameter(kind, 1u << 30);
    // zlib inflates about 1000-fold, LZ4 about 250-fold.
    EXPECT_LT(bomb.size(), kind == Kind::LZ4 ? 5 * kMiB : 2 * kMiB);

    BCommandParser parser(kind);
    parser.Write(bomb.data(), bomb.size());
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_TRUE(parser.IsMalformed());
    EXPECT_LE(PeakCapacity(parser), kMostCapacity);
    EXPECT_LT(PeakCapacity(parser), 64 * kMiB);
    EXPECT_EQ(log->Count("parameter 5 of command type 7 announces 1073741824 bytes, more than the limit of "
                         "33554432;"),
              1u)
        << log->Logged();

    parser.Reset();
    EXPECT_FALSE(parser.IsMalformed());
    Wire next(kind);
    next.Push({0x07, 0x00});
    const ParserBytes command = next.Take();
    parser.Write(command.data(), command.size());
    const auto parsed = parser.GetNextCommand();
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->GetCommandType(), 7);
    EXPECT_EQ(parsed->GetParamCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DecompressionBombTest, ::testing::Values(Kind::ZLibLevel1RLE, Kind::LZ4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Kind" + std::to_string(info.param);
                         });

// The default limit is inclusive: 32 MiB parses whole, one byte more is refused.
TEST_F(DecompressionLimitTest, ThirtyTwoMiBParameterParsesAndOneByteMoreIsRefused) {
    for (const uint32_t length : {0x2000000u, 0x2000001u}) {
        SCOPED_TRACE(length);
        const ParserBytes wire = OneZeroParameter(Kind::ZLibLevel1RLE, length);
        BCommandParser parser(Kind::ZLibLevel1RLE);
        parser.Write(wire.data(), wire.size());
        const auto command = parser.GetNextCommand();
        if (length == BCommandParser::DefaultMaxParamLength) {
            ASSERT_TRUE(command);
            EXPECT_EQ(command->GetParamLength(5), length);
            EXPECT_FALSE(parser.IsMalformed());
            EXPECT_TRUE(parser.IsIdle());
        } else {
            EXPECT_FALSE(command);
            EXPECT_TRUE(parser.IsMalformed());
        }
        EXPECT_LE(PeakCapacity(parser), kMostCapacity);
    }
}

// 20,480 commands of 2 KiB (40 MiB inflated) in one Write: more than the stream keeps inflated, so most
// waits compressed, yet every command comes out in order and the parser is never malformed. As with an
// unlimited stream, every command carries the start marker: bytes followed each of them but the last.
class BatchTest : public DecompressionLimitTest, public ::testing::WithParamInterface<int> {};

TEST_P(BatchTest, ManySmallCommandsInOneWriteAreNeverRefusedForTheirTotal) {
    constexpr uint32_t kCommands = 20480;
    constexpr uint32_t kCommandSize = 2048;
    // Type, count, parameter 1 (u32 index), parameter 2 (payload): 2 + 9 + 5 + payload.
    constexpr uint32_t kPayload = kCommandSize - 16;
    ParserBytes plain;
    plain.reserve(static_cast<size_t>(kCommands) * kCommandSize);
    for (uint32_t i = 0; i < kCommands; ++i) {
        plain.insert(plain.end(), {0x09, 0x02, 0x01, 0x04, 0x00, 0x00, 0x00});
        AppendUInt32(plain, i);
        plain.push_back(0x02);
        AppendUInt32(plain, kPayload);
        for (uint32_t k = 0; k < kPayload; ++k) plain.push_back(static_cast<uint8_t>((i + k / 16) * 31));
    }
    ASSERT_EQ(plain.size(), 40 * kMiB);
    Wire wire(GetParam());
    wire.Push(plain);
    const ParserBytes compressed = wire.Take();

    BCommandParser parser(GetParam());
    parser.Write(compressed.data(), compressed.size());
    const auto stream = parser.GetStreamForTests();
    EXPECT_TRUE(stream->HasPendingInput());
    EXPECT_LT(stream->GetSize(), plain.size());
    EXPECT_FALSE(parser.IsIdle());

    for (uint32_t i = 0; i < kCommands; ++i) {
        const auto command = parser.GetNextCommand();
        ASSERT_TRUE(command) << "command " << i;
        ASSERT_FALSE(parser.IsMalformed());
        ASSERT_EQ(command->GetParamUInt32(1).second, i);
        ASSERT_EQ(command->GetParamLength(2), kPayload);
        ASSERT_EQ(command->GetRoutingWord(), 1) << "command " << i;
        ASSERT_EQ(parser.IsIdle(), i + 1 == kCommands) << "command " << i;
    }
    EXPECT_FALSE(parser.GetNextCommand());
    EXPECT_FALSE(stream->HasPendingInput());
    EXPECT_LE(PeakCapacity(parser), kMostCapacity);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BatchTest, ::testing::Values(Kind::ZLibLevel6, Kind::LZ4, Kind::LzmaFast),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Kind" + std::to_string(info.param);
                         });

}  // namespace
