#include <gtest/gtest.h>
#include <lz4.h>
#include <lzma.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "Core/Helper/StreamData/StreamDataFactory.h"
#include "Core/Helper/StreamData/StreamDataLZ4Compressor.h"
#include "Core/Helper/StreamData/StreamDataLZ4Decompressor.h"
#include "Core/Helper/StreamData/StreamDataLZMA.h"
#include "Core/Helper/StreamData/StreamDataZLib.h"
#include "StreamDataTestSupport.h"

namespace fltest {
namespace {

using namespace flhelper;

std::shared_ptr<IStreamData> Create(bool decompress, int kind) {
    return StreamDataFactory::CreateFactory()->Create(decompress, kind, false);
}

// Feeds the bytes into the object in random slices (some of a single byte).
void PushInSlices(IStreamData& data, const Bytes& bytes, std::mt19937& generator) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t slice = generator() % 4 == 0 ? 1 : 1 + generator() % 20000;
        const std::size_t count = std::min(slice, bytes.size() - pos);
        // Receivers push with or without the flush flag; decoders ignore it.
        data.Push(bytes.data() + pos, count, generator() % 2 == 0);
        pos += count;
    }
}

class StreamDataRoundTripTest : public StreamDataLogTest, public ::testing::WithParamInterface<int> {};

// Random and text data in random chunks, with sync flushes in between: after each flush the receiver,
// fed the output in random slices, has exactly what was pushed so far.
TEST_P(StreamDataRoundTripTest, FlushedOutputDecodesToEverythingPushedSoFar) {
    const int kind = GetParam();
    const auto compressor = Create(false, kind);
    const auto decompressor = Create(true, kind);
    ASSERT_NE(compressor, nullptr);
    ASSERT_NE(decompressor, nullptr);

    std::mt19937 generator(static_cast<std::uint32_t>(kind));
    Bytes input = RandomBytes(150000, 3);
    const Bytes text = TextBytes(250000);
    input.insert(input.end(), text.begin(), text.end());

    Bytes sent;
    Bytes received;
    std::uint64_t compressedTotal = 0;
    std::size_t pos = 0;
    int flushes = 0;
    while (pos < input.size()) {
        const std::size_t count = std::min<std::size_t>(1 + generator() % 30000, input.size() - pos);
        const bool flush = generator() % 3 == 0 || pos + count == input.size();
        compressor->Push(input.data() + pos, count, flush);
        sent.insert(sent.end(), input.begin() + static_cast<std::ptrdiff_t>(pos),
                    input.begin() + static_cast<std::ptrdiff_t>(pos + count));
        pos += count;
        if (!flush) continue;
        ++flushes;
        const Bytes compressed = PopAll(*compressor);
        compressedTotal += compressed.size();
        PushInSlices(*decompressor, compressed, generator);
        const Bytes decoded = PopAll(*decompressor);
        received.insert(received.end(), decoded.begin(), decoded.end());
        ASSERT_EQ(received.size(), sent.size()) << "after flush " << flushes;
        ASSERT_TRUE(received == sent) << "after flush " << flushes;
    }
    EXPECT_GT(flushes, 5);
    EXPECT_EQ(compressor->GetTotalPushed(), input.size());
    EXPECT_EQ(compressor->GetTotalStored(), compressedTotal);
    EXPECT_EQ(compressor->GetTotalPopped(), compressedTotal);
    EXPECT_EQ(decompressor->GetTotalPushed(), compressedTotal);
    EXPECT_EQ(decompressor->GetTotalStored(), input.size());
    EXPECT_FALSE(decompressor->IsBroken());
    EXPECT_TRUE(Log().LinesWith("!! ").empty());
}

// The compression kind in the test name, e.g. "Kind10".
std::string KindName(const ::testing::TestParamInfo<int>& info) {
    return "Kind" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, StreamDataRoundTripTest,
                         ::testing::Values(2, 3, 4, 5, 6, 7, 8, 10, 11, 12), KindName);

TEST(StreamDataZLibTest, StoredStreamDecodesWithTheInflateOfAnyZLibKind) {
    const Bytes input = TextBytes(1000);
    StreamDataZLib compressor(StreamDataZLib::kCompress, 8);
    compressor.Push(input.data(), input.size(), true);
    const Bytes compressed = PopAll(compressor);
    // Stored blocks: the output is bigger than the input.
    EXPECT_GT(compressed.size(), input.size());
    for (int kind = 2; kind <= 8; ++kind) {
        StreamDataZLib decompressor(StreamDataZLib::kDecompress, kind);
        decompressor.Push(compressed.data(), compressed.size(), false);
        EXPECT_EQ(PopAll(decompressor), input) << kind;
    }
}

// The zlib header records the level class (0: levels 0-1 and the run-length strategy, 1: 2-5, 2: 6,
// 3: 7-9), so each kind's output shows which level it compressed with.
TEST(StreamDataZLibTest, KindsChooseTheirLevel) {
    const int levelClass[] = {0, 0, 3, 2, 1, 0, 0, 0, 0};
    const Bytes input = TextBytes(5000);
    std::size_t size9 = 0;
    for (int kind = 2; kind <= 8; ++kind) {
        StreamDataZLib compressor(StreamDataZLib::kCompress, kind);
        compressor.Push(input.data(), input.size(), true);
        const Bytes out = PopAll(compressor);
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out[1] >> 6, levelClass[kind]) << kind;
        if (kind == 2) size9 = out.size();
    }
    EXPECT_LT(size9, input.size() / 2);
    // Unknown kinds compress at level 9, kind 0 at level 6.
    for (const auto& [kind, expected] : {std::pair{1, 3}, std::pair{42, 3}, std::pair{0, 2}}) {
        StreamDataZLib compressor(StreamDataZLib::kCompress, kind);
        compressor.Push(input.data(), input.size(), true);
        EXPECT_EQ(PopAll(compressor)[1] >> 6, expected) << kind;
    }
}

TEST(StreamDataZLibTest, WithoutFlushTheCompressorHoldsBytesBack) {
    const Bytes input = TextBytes(1000);
    StreamDataZLib compressor(StreamDataZLib::kCompress, 2);
    StreamDataZLib decompressor(StreamDataZLib::kDecompress, 2);
    compressor.Push(input.data(), input.size(), false);
    Bytes out = PopAll(compressor);
    decompressor.Push(out.data(), out.size(), false);
    EXPECT_LT(decompressor.GetSize(), input.size());
    compressor.Flush();
    out = PopAll(compressor);
    decompressor.Push(out.data(), out.size(), false);
    EXPECT_EQ(PopAll(decompressor), input);
}

class StreamDataResetTest : public StreamDataLogTest {};

TEST_F(StreamDataResetTest, ZLibResetWarnsDiscardsAndStartsANewStream) {
    StreamDataZLib compressor(StreamDataZLib::kCompress, 3);
    StreamDataZLib decompressor(StreamDataZLib::kDecompress, 3);
    const Bytes first = TextBytes(3000, 5);
    compressor.Push(first.data(), first.size(), true);
    ASSERT_FALSE(compressor.IsEmpty());
    const std::uint64_t storedBefore = compressor.GetTotalStored();

    compressor.ResetCompression();
    EXPECT_TRUE(compressor.IsEmpty());
    EXPECT_EQ(compressor.GetTotalStored(), storedBefore);
    const auto lines = Log().LinesWith(
        "StreamDataZStreamAPI::ResetCompression(): stream was not empty. OK on Presenter change.");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("!   StreamDataZStreamAPI::ResetCompression()"), std::string::npos) << lines[0];

    // Both ends restart at the same point: the new stream decodes on a reset decompressor.
    decompressor.ResetCompression();
    const Bytes second = TextBytes(3000, 6);
    compressor.Push(second.data(), second.size(), true);
    const Bytes out = PopAll(compressor);
    decompressor.Push(out.data(), out.size(), false);
    EXPECT_EQ(PopAll(decompressor), second);
    EXPECT_EQ(Log().LinesWith("stream was not empty").size(), 1u);
}

TEST_F(StreamDataResetTest, ResetCompressionUsesTheStoredKind) {
    StreamDataZLib compressor(StreamDataZLib::kCompress, 2);
    compressor.SetCompressionKind(8);
    EXPECT_EQ(compressor.GetCompressionKind(), 8);
    compressor.ResetCompression();
    const Bytes input = TextBytes(2000);
    compressor.Push(input.data(), input.size(), true);
    EXPECT_GT(compressor.GetSize(), input.size());
}

// Undecodable input: logged once, then the object yields nothing until ResetCompression.
class StreamDataBrokenTest : public StreamDataLogTest, public ::testing::WithParamInterface<int> {};

TEST_P(StreamDataBrokenTest, CorruptInputBreaksTheStreamUntilReset) {
    const int kind = GetParam();
    const auto compressor = Create(false, kind);
    const auto decompressor = Create(true, kind);
    const Bytes good = TextBytes(20000, 7);
    compressor->Push(good.data(), good.size(), true);
    Bytes stream = PopAll(*compressor);
    decompressor->Push(stream.data(), stream.size(), false);
    ASSERT_EQ(PopAll(*decompressor), good);

    // Garbage that no decoder accepts: for LZ4 a block whose first token announces literals that are not
    // there; for zlib and LZMA a header or block that is invalid.
    const Bytes garbage = kind == 10 ? Bytes{1, 0, 0xF0} : Bytes(64, 0xFF);
    decompressor->Push(garbage.data(), garbage.size(), false);
    EXPECT_TRUE(decompressor->IsBroken());
    const std::size_t errorsAfterGarbage = Log().LinesWith("!! ").size();
    const std::string expectedLine = kind == 10  ? "!!  DecompressLZ4 error"
                                     : kind == 3 ? "!!  ZLib: inflate/deflate result: -3"
                                                 : "!!  LZMAStreamDecompress::ProcessData(): error";
    EXPECT_EQ(Log().LinesWith(expectedLine).size(), 1u);
    EXPECT_EQ(errorsAfterGarbage, 1u);

    // Valid blocks of the same stream after the failure are dropped, without further errors.
    const Bytes more = TextBytes(20000, 8);
    compressor->Push(more.data(), more.size(), true);
    stream = PopAll(*compressor);
    const std::size_t sizeBefore = decompressor->GetSize();
    decompressor->Push(stream.data(), stream.size(), false);
    EXPECT_EQ(decompressor->GetSize(), sizeBefore);
    EXPECT_TRUE(decompressor->IsBroken());
    EXPECT_EQ(Log().LinesWith("!! ").size(), errorsAfterGarbage);

    // Both ends restart: the decompressor works again.
    compressor->ResetCompression();
    decompressor->ResetCompression();
    EXPECT_FALSE(decompressor->IsBroken());
    compressor->Push(good.data(), good.size(), true);
    stream = PopAll(*compressor);
    decompressor->Push(stream.data(), stream.size(), false);
    EXPECT_EQ(PopAll(*decompressor), good);
}

INSTANTIATE_TEST_SUITE_P(DecodingKinds, StreamDataBrokenTest, ::testing::Values(3, 10, 11), KindName);

// Splits an LZ4 stream into its blocks and decodes them with the library directly, in a ring like the
// sender's; returns the input size of each block.
std::vector<std::size_t> LZ4BlockInputSizes(const Bytes& stream, LZ4_streamDecode_t* decode,
                                            std::vector<char>& ring, std::size_t& writeOffset) {
    std::vector<std::size_t> sizes;
    std::size_t pos = 0;
    while (pos < stream.size()) {
        const std::size_t c = stream[pos] | stream[pos + 1] << 8;
        const int n = LZ4_decompress_safe_continue(
            decode, reinterpret_cast<const char*>(stream.data() + pos + 2), ring.data() + writeOffset,
            static_cast<int>(c), static_cast<int>(ring.size() - writeOffset));
        EXPECT_GT(n, 0);
        if (n <= 0) break;
        sizes.push_back(static_cast<std::size_t>(n));
        writeOffset = (writeOffset + static_cast<std::size_t>(n)) % ring.size();
        pos += 2 + c;
    }
    EXPECT_EQ(pos, stream.size());
    return sizes;
}

TEST(StreamDataLZ4Test, BlocksEndAtTheBlockLimitAndTheRingsEnd) {
    const Bytes input = TextBytes(200000, 9);
    StreamDataLZ4Compressor compressor;
    compressor.Push(input.data(), input.size(), false);
    const Bytes blocks = PopAll(compressor);

    std::unique_ptr<LZ4_streamDecode_t, decltype(&LZ4_freeStreamDecode)> decode(LZ4_createStreamDecode(),
                                                                                &LZ4_freeStreamDecode);
    std::vector<char> ring(StreamDataLZ4Compressor::kRingSize);
    std::size_t writeOffset = 0;
    EXPECT_EQ(LZ4BlockInputSizes(blocks, decode.get(), ring, writeOffset),
              (std::vector<std::size_t>{65024, 65024, 1024, 65024}));

    compressor.Flush();
    const Bytes last = PopAll(compressor);
    EXPECT_EQ(LZ4BlockInputSizes(last, decode.get(), ring, writeOffset), (std::vector<std::size_t>{3904}));
    compressor.Flush();
    EXPECT_TRUE(compressor.IsEmpty());
    EXPECT_EQ(compressor.GetTotalPushed(), 200000u);
    EXPECT_EQ(compressor.GetTotalStored(), blocks.size() + last.size());

    // The decompressor, fed the whole output in random slices, gives back exactly the input.
    Bytes all = blocks;
    all.insert(all.end(), last.begin(), last.end());
    StreamDataLZ4Decompressor decompressor;
    std::mt19937 generator(11);
    PushInSlices(decompressor, all, generator);
    EXPECT_EQ(PopAll(decompressor), input);
    EXPECT_EQ(decompressor.GetTotalPushed(), all.size());
}

// Random data, where blocks hardly shrink, across many ring turns: sizes stay within 16 bits and the
// history stays in step.
TEST(StreamDataLZ4Test, IncompressibleDataOverManyRingTurns) {
    const Bytes input = RandomBytes(1000000, 12);
    StreamDataLZ4Compressor compressor;
    StreamDataLZ4Decompressor decompressor;
    std::mt19937 generator(13);
    std::size_t pos = 0;
    while (pos < input.size()) {
        const std::size_t count = std::min<std::size_t>(1 + generator() % 90000, input.size() - pos);
        compressor.Push(input.data() + pos, count, generator() % 4 == 0);
        pos += count;
        const Bytes out = PopAll(compressor);
        PushInSlices(decompressor, out, generator);
    }
    compressor.Flush();
    const Bytes out = PopAll(compressor);
    decompressor.Push(out.data(), out.size(), false);
    EXPECT_EQ(PopAll(decompressor), input);
}

// Decodes an LZ4 stream the way a peer does, with nothing but a 128 KiB ring for the history.
Bytes DecodeWithPlainRing(const Bytes& stream) {
    std::unique_ptr<LZ4_streamDecode_t, decltype(&LZ4_freeStreamDecode)> decode(LZ4_createStreamDecode(),
                                                                                &LZ4_freeStreamDecode);
    std::vector<char> ring(StreamDataLZ4Compressor::kRingSize);
    std::size_t writeOffset = 0;
    Bytes out;
    std::size_t pos = 0;
    while (pos + 2 <= stream.size()) {
        const std::size_t c = stream[pos] | stream[pos + 1] << 8;
        const int n = LZ4_decompress_safe_continue(
            decode.get(), reinterpret_cast<const char*>(stream.data() + pos + 2), ring.data() + writeOffset,
            static_cast<int>(c), static_cast<int>(ring.size() - writeOffset));
        if (n < 0) break;
        out.insert(out.end(), ring.begin() + writeOffset, ring.begin() + writeOffset + n);
        writeOffset = (writeOffset + static_cast<std::size_t>(n)) % ring.size();
        pos += 2 + c;
    }
    EXPECT_EQ(pos, stream.size());
    return out;
}

// Repetitive text across many ring turns, so that matches reach back over every turn of the ring (into the
// history both ends keep in front of it): our decompressor and a peer's plain ring both give it back.
TEST(StreamDataLZ4Test, CompressibleTextOverManyRingTurnsDecodesLikeAPeer) {
    const Bytes input = RepetitiveTextBytes(1000000, 15);
    StreamDataLZ4Compressor compressor;
    StreamDataLZ4Decompressor decompressor;
    std::mt19937 generator(16);
    Bytes stream;
    const auto pass = [&] {
        const Bytes out = PopAll(compressor);
        stream.insert(stream.end(), out.begin(), out.end());
        PushInSlices(decompressor, out, generator);
    };
    for (std::size_t pos = 0; pos < input.size();) {
        const std::size_t count = std::min<std::size_t>(1 + generator() % 90000, input.size() - pos);
        compressor.Push(input.data() + pos, count, generator() % 4 == 0);
        pos += count;
        pass();
    }
    compressor.Flush();
    pass();
    EXPECT_LT(stream.size(), input.size() / 3);
    EXPECT_EQ(PopAll(decompressor), input);
    EXPECT_EQ(DecodeWithPlainRing(stream), input);
}

// An xz stream whose block header asks for a 128 MiB dictionary: a decoder without a limit accepts it,
// ours refuses it like a corrupt stream.
class StreamDataLZMALimitTest : public StreamDataLogTest {};

TEST_F(StreamDataLZMALimitTest, StreamNeedingMoreThanTheMemoryLimitFails) {
    // A real stream with a small dictionary, then its block header replaced by one announcing 128 MiB.
    const Bytes input = TextBytes(5000, 14);
    StreamDataLZMA compressor(StreamDataLZMA::kCompress, 12);
    compressor.Push(input.data(), input.size(), true);
    Bytes stream = PopAll(compressor);
    ASSERT_GT(stream.size(), LZMA_STREAM_HEADER_SIZE + 1u);

    lzma_options_lzma options{};
    lzma_lzma_preset(&options, 0);
    options.dict_size = 128u * 1024u * 1024u;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_block block{};
    block.version = 0;
    block.check = LZMA_CHECK_NONE;
    block.filters = filters;
    block.compressed_size = LZMA_VLI_UNKNOWN;
    block.uncompressed_size = LZMA_VLI_UNKNOWN;
    ASSERT_EQ(lzma_block_header_size(&block), LZMA_OK);
    const std::size_t oldHeaderSize = (stream[LZMA_STREAM_HEADER_SIZE] + 1u) * 4u;
    ASSERT_EQ(block.header_size, oldHeaderSize);
    ASSERT_EQ(lzma_block_header_encode(&block, stream.data() + LZMA_STREAM_HEADER_SIZE), LZMA_OK);

    // Without a limit the stream is fine.
    lzma_stream unlimited = LZMA_STREAM_INIT;
    ASSERT_EQ(lzma_stream_decoder(&unlimited, UINT64_MAX, 0), LZMA_OK);
    Bytes decoded(input.size() + 100);
    unlimited.next_in = stream.data();
    unlimited.avail_in = stream.size();
    unlimited.next_out = decoded.data();
    unlimited.avail_out = decoded.size();
    const lzma_ret unlimitedResult = lzma_code(&unlimited, LZMA_RUN);
    EXPECT_TRUE(unlimitedResult == LZMA_OK || unlimitedResult == LZMA_STREAM_END) << unlimitedResult;
    EXPECT_EQ(decoded.size() - unlimited.avail_out, input.size());
    lzma_end(&unlimited);

    StreamDataLZMA decompressor(StreamDataLZMA::kDecompress, 12);
    decompressor.Push(stream.data(), stream.size(), false);
    EXPECT_TRUE(decompressor.IsEmpty());
    EXPECT_TRUE(decompressor.IsBroken());
    const auto lines = Log().LinesWith("LZMAStreamDecompress::ProcessData(): error");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("!!  LZMAStreamDecompress::ProcessData(): error " +
                            std::to_string(LZMA_MEMLIMIT_ERROR)),
              std::string::npos)
        << lines[0];
}

}  // namespace
}  // namespace fltest
