#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "Core/Helper/StreamData/AdaptiveStreamData.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"
#include "Core/Helper/StreamData/StreamDataZLib.h"
#include "StreamDataTestSupport.h"

namespace fltest {
namespace {

using flhelper::AdaptiveStreamData;
using flhelper::StreamDataZLib;

class AdaptiveStreamDataTest : public StreamDataLogTest {
protected:
    void SetUp() override {
        StreamDataLogTest::SetUp();
        // The checks go by whole seconds of the monotonic clock: start at the beginning of one.
        const auto sinceStart = Time().MonotonicNow().time_since_epoch();
        Time().Advance(std::chrono::seconds(1) - sinceStart % std::chrono::seconds(1));
    }

    // Moves the monotonic clock on.
    void Pass(int milliseconds) { Time().Advance(std::chrono::milliseconds(milliseconds)); }

    std::shared_ptr<AdaptiveStreamData> CreateAdaptive(int kind) {
        return std::dynamic_pointer_cast<AdaptiveStreamData>(
            flhelper::StreamDataFactory::CreateFactory()->Create(false, kind, true));
    }

    // Pushes with flush and hands the output to the receiver's decompressor, keeping what it decoded.
    void Send(AdaptiveStreamData& sender, const Bytes& bytes, bool flush = true) {
        sender.Push(bytes.data(), bytes.size(), flush);
        sent.insert(sent.end(), bytes.begin(), bytes.end());
        const Bytes out = PopAll(sender);
        receiver.Push(out.data(), out.size(), false);
        const Bytes decoded = PopAll(receiver);
        received.insert(received.end(), decoded.begin(), decoded.end());
    }

    // The owner's switch: both ends restart at the same point of the byte stream.
    void SwitchBothEnds(AdaptiveStreamData& sender) {
        sender.ResetCompression();
        receiver.ResetCompression();
    }

    // Lets the probe posted to the I/O service run; time does not move.
    bool WaitForProbe(const AdaptiveStreamData& data) {
        Time().Advance(std::chrono::milliseconds(0));
        return data.GetSamplingStateForTests() != AdaptiveStreamData::kProbePosted;
    }

    StreamDataZLib receiver{StreamDataZLib::kDecompress, 2};
    Bytes sent;
    Bytes received;
};

TEST_F(AdaptiveStreamDataTest, FirstFlushedPushOfRandomDataAsksForLevelZero) {
    const auto data = CreateAdaptive(2);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->IsCompressionChangePending());
    Send(*data, RandomBytes(100001));
    EXPECT_TRUE(data->IsCompressionChangePending());
    EXPECT_EQ(data->GetTargetKind(), 8);
    EXPECT_EQ(data->GetCompressionKind(), 2);
    EXPECT_EQ(received, sent);
}

TEST_F(AdaptiveStreamDataTest, RatioIsCheckedOnlyOnFlushAndAtMostOncePerSecond) {
    const auto data = CreateAdaptive(2);
    // Without flush no check at all.
    Send(*data, RandomBytes(200000, 3), false);
    EXPECT_FALSE(data->IsCompressionChangePending());

    const auto other = CreateAdaptive(3);
    // 50000 bytes: checked (the first flushed Push), too few to judge.
    Send(*other, RandomBytes(50000, 4));
    EXPECT_FALSE(other->IsCompressionChangePending());
    // Same second: no check although enough bytes have gone through by now.
    Pass(999);
    other->Push(RandomBytes(60000, 5).data(), 60000, true);
    EXPECT_FALSE(other->IsCompressionChangePending());
    // Next second: checked.
    Pass(1);
    other->Push(RandomBytes(1, 6).data(), 1, true);
    EXPECT_TRUE(other->IsCompressionChangePending());
    EXPECT_EQ(other->GetTargetKind(), 8);
}

TEST_F(AdaptiveStreamDataTest, CompressibleDataNeverChangesTheKind) {
    for (const int kind : {2, 4, 7}) {
        const auto data = CreateAdaptive(kind);
        for (int i = 0; i < 30; ++i) {
            data->Push(TextBytes(30000, static_cast<std::uint32_t>(i)).data(), 30000, true);
            Pass(700);
            EXPECT_FALSE(data->IsCompressionChangePending()) << kind << " " << i;
        }
    }
}

TEST_F(AdaptiveStreamDataTest, WithoutTheAdaptiveFlagItIsAPlainCompressor) {
    const auto data = std::make_shared<AdaptiveStreamData>(false, 2);
    data->Push(RandomBytes(300000).data(), 300000, true);
    EXPECT_FALSE(data->IsCompressionChangePending());
    data->ResetCompression();
    EXPECT_EQ(data->GetSamplingStateForTests(), AdaptiveStreamData::kSamplingOff);
    EXPECT_TRUE(Log().LinesWith("AdaptiveStreamData").empty());
}

// Kind 2 gives up on random data, samples at kind 8 after one second, and returns to kind 2 once the
// data compresses again; the receiver decodes everything across both switches.
TEST_F(AdaptiveStreamDataTest, DropsToLevelZeroSamplesAndReturns) {
    const auto data = CreateAdaptive(2);
    Send(*data, RandomBytes(100001, 21));
    ASSERT_TRUE(data->IsCompressionChangePending());
    const std::uint64_t stored = data->GetTotalStored();

    SwitchBothEnds(*data);
    EXPECT_EQ(data->GetCompressionKind(), 8);
    EXPECT_FALSE(data->IsCompressionChangePending());
    EXPECT_EQ(data->GetSamplingStateForTests(), AdaptiveStreamData::kSamplingArmed);
    const std::string expected =
        "AdaptiveStreamData: change compression from 2 to 8, current: in=100002 out=" +
        std::to_string(stored) + " ratio=" + std::to_string(stored * 100 / 100002);
    auto lines = Log().LinesWith("AdaptiveStreamData: change compression");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("+   " + expected), std::string::npos) << lines[0];
    EXPECT_TRUE(Log().LinesWith("stream was not empty").empty());

    // Within the second after the switch nothing is sampled.
    Pass(1000);
    Send(*data, TextBytes(150000, 22));
    EXPECT_EQ(data->GetSamplingStateForTests(), AdaptiveStreamData::kSamplingArmed);
    EXPECT_EQ(data->GetSampleFillForTests(), 0u);

    // Then flushed Pushes fill the sample; unflushed ones do not count.
    Pass(1);
    Send(*data, RepetitiveTextBytes(40000, 23));
    EXPECT_EQ(data->GetSamplingStateForTests(), AdaptiveStreamData::kSamplingCollecting);
    EXPECT_EQ(data->GetSampleFillForTests(), 40000u);
    Send(*data, RepetitiveTextBytes(40000, 24), false);
    EXPECT_EQ(data->GetSampleFillForTests(), 40000u);
    Send(*data, RepetitiveTextBytes(40000, 25));
    EXPECT_EQ(data->GetSampleFillForTests(), 80000u);
    Send(*data, RepetitiveTextBytes(40000, 26));
    ASSERT_TRUE(WaitForProbe(*data));

    // The sample compresses well at the construction kind: back to kind 2.
    EXPECT_EQ(data->GetSamplingStateForTests(), AdaptiveStreamData::kSamplingOff);
    EXPECT_TRUE(data->IsCompressionChangePending());
    EXPECT_EQ(data->GetTargetKind(), 2);
    SwitchBothEnds(*data);
    EXPECT_EQ(data->GetCompressionKind(), 2);
    lines = Log().LinesWith("AdaptiveStreamData: change compression from 8 to 2");
    EXPECT_EQ(lines.size(), 1u);

    // Compressible data at kind 2 keeps it there.
    for (int i = 0; i < 5; ++i) {
        Pass(1000);
        Send(*data, TextBytes(50000, static_cast<std::uint32_t>(30 + i)));
    }
    EXPECT_FALSE(data->IsCompressionChangePending());
    EXPECT_EQ(received, sent);
}

TEST_F(AdaptiveStreamDataTest, IncompressibleSampleRearmsSampling) {
    const auto data = CreateAdaptive(3);
    Send(*data, RandomBytes(100001, 41));
    ASSERT_TRUE(data->IsCompressionChangePending());
    SwitchBothEnds(*data);
    ASSERT_EQ(data->GetCompressionKind(), 8);

    Pass(1001);
    Send(*data, RandomBytes(120000, 42));
    ASSERT_TRUE(WaitForProbe(*data));
    EXPECT_EQ(data->GetSamplingStateForTests(), AdaptiveStreamData::kSamplingArmed);
    EXPECT_FALSE(data->IsCompressionChangePending());

    // Armed again for one second from the probe.
    Pass(1000);
    Send(*data, RandomBytes(1000, 43));
    EXPECT_EQ(data->GetSamplingStateForTests(), AdaptiveStreamData::kSamplingArmed);
    Pass(1);
    Send(*data, RandomBytes(1000, 44));
    EXPECT_EQ(data->GetSamplingStateForTests(), AdaptiveStreamData::kSamplingCollecting);
    EXPECT_EQ(data->GetSampleFillForTests(), 1000u);

    // A reset that changes nothing still starts the sampling over.
    SwitchBothEnds(*data);
    EXPECT_EQ(data->GetSamplingStateForTests(), AdaptiveStreamData::kSamplingArmed);
    EXPECT_EQ(data->GetSampleFillForTests(), 0u);
    EXPECT_EQ(Log().LinesWith("AdaptiveStreamData: change compression").size(), 1u);
    EXPECT_EQ(received, sent);
}

}  // namespace
}  // namespace fltest
