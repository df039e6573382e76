#include <gtest/gtest.h>
#include <lzma.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "Core/Helper/StreamData/StreamDataBase.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"
#include "StreamDataTestSupport.h"

namespace fltest {
namespace {

using namespace flhelper;

constexpr std::size_t kLimit = 64 * 1024;
// An LZ4 block is decoded whole: at most one ring turn's room past the limit.
constexpr std::size_t kLZ4BlockRoom = 0x20000;

std::shared_ptr<IStreamData> Create(bool decompress, int kind) {
    return StreamDataFactory::CreateFactory()->Create(decompress, kind, false);
}

// What a sender of the kind puts on the wire for the bytes, flushed every 16 KiB.
Bytes Compress(IStreamData& compressor, const Bytes& plain) {
    for (std::size_t pos = 0; pos < plain.size(); pos += 16384) {
        compressor.Push(plain.data() + pos, std::min<std::size_t>(16384, plain.size() - pos), true);
    }
    return PopAll(compressor);
}

// Count bytes taken out 4 KiB at a time, as far as they come.
Bytes PopInPieces(IStreamData& data, std::size_t count) {
    Bytes bytes;
    Bytes piece(4096);
    while (bytes.size() < count) {
        const std::size_t n = std::min(piece.size(), count - bytes.size());
        if (!data.Pop(piece.data(), n)) break;
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return bytes;
}

std::size_t PeakCapacity(const std::shared_ptr<IStreamData>& data) {
    return std::dynamic_pointer_cast<StreamDataBase>(data)->GetPeakCapacityForTests();
}

class StreamDataOutputLimitTest : public StreamDataLogTest, public ::testing::WithParamInterface<int> {
protected:
    int Kind() const { return GetParam(); }
    // At the limit exactly for zlib and LZMA; LZ4 may pass it by the rest of a block.
    std::size_t MostBuffered() const {
        return Kind() == StreamDataCompression::LZ4 ? kLimit + kLZ4BlockRoom : kLimit;
    }
};

// Half the stream at once stops at the limit; the rest arrives in slices while the consumer pops in
// pieces of any size: everything comes out once and in order, and while input waits, no less than the
// limit less one refill step stays buffered.
TEST_P(StreamDataOutputLimitTest, PushStopsAtTheLimitAndPopsInflateTheRest) {
    const auto compressor = Create(false, Kind());
    const auto decompressor = Create(true, Kind());
    decompressor->SetOutputLimit(kLimit);
    EXPECT_EQ(decompressor->GetOutputLimit(), kLimit);
    const Bytes input = TextBytes(1 << 20, 11);
    const Bytes wire = Compress(*compressor, input);
    const std::size_t half = wire.size() / 2;

    decompressor->Push(wire.data(), half, false);
    EXPECT_TRUE(decompressor->HasPendingInput());
    EXPECT_GE(decompressor->GetSize(), kLimit);
    EXPECT_LE(decompressor->GetSize(), MostBuffered());
    EXPECT_EQ(decompressor->GetTotalPushed(), half);

    std::mt19937 generator(static_cast<std::uint32_t>(Kind()));
    Bytes received;
    std::size_t pos = half;
    while (received.size() < input.size()) {
        if (pos < wire.size() && generator() % 3 == 0) {
            const std::size_t count = std::min<std::size_t>(1 + generator() % 5000, wire.size() - pos);
            decompressor->Push(wire.data() + pos, count, false);
            pos += count;
        }
        if (decompressor->HasPendingInput()) {
            ASSERT_GT(decompressor->GetSize(), kLimit - StreamDataBase::kRefillStep);
        }
        // Mostly small pieces; now and then more than is buffered (never more than the limit), which
        // inflates first.
        std::size_t count = generator() % 8 == 0
                                ? std::min(decompressor->GetSize() + 1 + generator() % 1000, kLimit)
                                : 1 + generator() % 3000;
        count = std::min(count, input.size() - received.size());
        Bytes piece(count);
        if (!decompressor->Pop(piece.data(), count)) {
            ASSERT_FALSE(decompressor->HasPendingInput());
            ASSERT_LT(pos, wire.size()) << "bytes lost";
            continue;
        }
        received.insert(received.end(), piece.begin(), piece.end());
        ASSERT_LE(decompressor->GetSize(), MostBuffered());
    }
    EXPECT_TRUE(received == input);
    EXPECT_FALSE(decompressor->HasPendingInput());
    EXPECT_TRUE(decompressor->IsEmpty());
    EXPECT_EQ(decompressor->GetTotalPushed(), wire.size());
    EXPECT_EQ(decompressor->GetTotalStored(), input.size());
    EXPECT_LE(PeakCapacity(decompressor), MostBuffered() * 3 / 2 + StreamDataBase::kInitialCapacity);
    EXPECT_TRUE(Log().LinesWith("!! ").empty());
}

// What becomes of input waiting for room: Clear inflates and drops it (the next bytes of the same stream
// still decode), ResetCompression drops it with the warning (a new stream decodes), and an unlimited
// output inflates it at once.
TEST_P(StreamDataOutputLimitTest, PendingInputOnClearResetAndRaisedLimit) {
    enum class Action { Clear, Reset, RaiseLimit };
    const Bytes first = TextBytes(600000, 12);
    const Bytes second = TextBytes(100000, 13);
    for (const Action action : {Action::Clear, Action::Reset, Action::RaiseLimit}) {
        SCOPED_TRACE(static_cast<int>(action));
        const auto compressor = Create(false, Kind());
        const auto decompressor = Create(true, Kind());
        decompressor->SetOutputLimit(kLimit);
        const Bytes wire = Compress(*compressor, first);
        decompressor->Push(wire.data(), wire.size(), false);
        ASSERT_TRUE(decompressor->HasPendingInput());

        switch (action) {
            case Action::Clear:
                decompressor->Clear();
                EXPECT_EQ(decompressor->GetTotalStored(), first.size());
                break;
            case Action::Reset: {
                const std::size_t warningsBefore = Log().LinesWith("stream was not empty").size();
                decompressor->ResetCompression();
                compressor->ResetCompression();
                EXPECT_LT(decompressor->GetTotalStored(), first.size());
                EXPECT_EQ(Log().LinesWith("stream was not empty").size(), warningsBefore + 1);
                break;
            }
            case Action::RaiseLimit:
                decompressor->SetOutputLimit(IStreamData::kUnlimitedOutput);
                EXPECT_FALSE(decompressor->HasPendingInput());
                EXPECT_EQ(decompressor->GetSize(), first.size());
                EXPECT_TRUE(PopAll(*decompressor) == first);
                break;
        }
        EXPECT_FALSE(decompressor->HasPendingInput());
        EXPECT_TRUE(decompressor->IsEmpty());

        const Bytes more = Compress(*compressor, second);
        decompressor->Push(more.data(), more.size(), false);
        EXPECT_TRUE(PopInPieces(*decompressor, second.size()) == second);
        EXPECT_FALSE(decompressor->IsBroken());
    }
}

INSTANTIATE_TEST_SUITE_P(DecodingKinds, StreamDataOutputLimitTest, ::testing::Values(3, 10, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Kind" + std::to_string(info.param);
                         });

// The plain buffer and the compressors have nothing to hold back: they keep everything pushed.
TEST(StreamDataOutputLimit, PlainBufferAndCompressorsIgnoreTheLimit) {
    const Bytes input = RandomBytes(100000, 14);
    for (const auto& [decompress, kind] : {std::pair{false, 1}, std::pair{true, 1}, std::pair{false, 3},
                                           std::pair{false, 10}, std::pair{false, 11}}) {
        SCOPED_TRACE(std::to_string(kind) + (decompress ? " decompressing" : " compressing"));
        const auto data = Create(decompress, kind);
        data->SetOutputLimit(100);
        EXPECT_EQ(data->GetOutputLimit(), IStreamData::kUnlimitedOutput);
        data->Push(input.data(), input.size(), true);
        EXPECT_FALSE(data->HasPendingInput());
        if (kind == 1) {
            EXPECT_EQ(data->GetSize(), input.size());
        } else {
            const auto decompressor = Create(true, kind);
            const Bytes wire = PopAll(*data);
            decompressor->Push(wire.data(), wire.size(), false);
            EXPECT_TRUE(PopAll(*decompressor) == input);
        }
    }
}

// An xz stream that the peer ended (the sender never ends its stream) followed by more bytes: the decoder
// answers "end" without taking them, again and again. The object must return, keep what was decoded and
// count as broken, as for any input it cannot decode.
TEST_F(StreamDataLogTest, InputAfterTheEndOfAnXzStreamBreaksItInsteadOfHanging) {
    const Bytes plain = TextBytes(1000, 15);
    Bytes wire(2000);
    std::size_t wireSize = 0;
    ASSERT_EQ(lzma_easy_buffer_encode(1, LZMA_CHECK_NONE, nullptr, plain.data(), plain.size(), wire.data(),
                                      &wireSize, wire.size()),
              LZMA_OK);
    wire.resize(wireSize);
    wire.push_back(0x41);
    const auto decompressor = Create(true, StreamDataCompression::LzmaGood);
    decompressor->Push(wire.data(), wire.size(), false);
    EXPECT_TRUE(PopAll(*decompressor) == plain);
    EXPECT_TRUE(decompressor->IsBroken());
    EXPECT_EQ(Log()
                  .LinesWith("!!  StreamDataZStreamAPI::Push(): the compressed stream has ended; the input "
                             "after it is dropped")
                  .size(),
              1u)
        << Log().Text();
}

}  // namespace
}  // namespace fltest
