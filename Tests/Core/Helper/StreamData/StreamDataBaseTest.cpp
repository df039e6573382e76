#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <thread>

#include "Core/Helper/StreamData/StreamDataBase.h"
#include "StreamDataTestSupport.h"

namespace fltest {
namespace {

using flhelper::StreamDataBase;

TEST(StreamDataBaseTest, ShortPopFailsAndKeepsTheBytes) {
    StreamDataBase data;
    const Bytes three = {1, 2, 3};
    data.Push(three.data(), three.size(), false);

    Bytes out(4, 0xEE);
    EXPECT_FALSE(data.Pop(out.data(), 4));
    EXPECT_EQ(out, Bytes(4, 0xEE));
    EXPECT_EQ(data.GetSize(), 3u);
    EXPECT_FALSE(data.Skip(0));
    EXPECT_FALSE(data.Skip(4));
    EXPECT_TRUE(data.Pop(nullptr, 0));
    EXPECT_FALSE(data.Peek(out.data(), 4));

    Bytes peeked(3);
    EXPECT_TRUE(data.Peek(peeked.data(), 3));
    EXPECT_EQ(peeked, three);
    EXPECT_EQ(data.GetSize(), 3u);

    Bytes popped(3);
    EXPECT_TRUE(data.Pop(popped.data(), 3));
    EXPECT_EQ(popped, three);
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.GetTotalPushed(), 3u);
    EXPECT_EQ(data.GetTotalStored(), 3u);
    EXPECT_EQ(data.GetTotalPopped(), 3u);
}

TEST(StreamDataBaseTest, NullOrEmptyPushAddsNothing) {
    StreamDataBase data;
    data.Push(nullptr, 10, true);
    const std::uint8_t byte = 7;
    data.Push(&byte, 0, true);
    data.Flush();
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.GetTotalPushed(), 0u);
    EXPECT_EQ(data.GetCompressionKind(), 1);
    EXPECT_FALSE(data.IsCompressionChangePending());
    EXPECT_FALSE(data.IsBroken());
    data.SetCompressionKind(5);
    EXPECT_EQ(data.GetCompressionKind(), 1);
}

// Random pushes, pops, skips and peeks against a model queue: the bytes come out in order however the
// buffer compacts and grows, and the counters follow what was pushed and taken.
TEST(StreamDataBaseTest, BehavesLikeAQueueThroughGrowthAndCompaction) {
    StreamDataBase data;
    std::deque<std::uint8_t> model;
    std::mt19937 generator(42);
    std::uint64_t pushed = 0;
    std::uint64_t taken = 0;
    std::uint8_t next = 0;
    for (int step = 0; step < 3000; ++step) {
        const unsigned choice = generator() % 4;
        // Sizes up to twice the initial capacity, so that pushes both fit, compact and reallocate.
        const std::size_t size = generator() % (step % 50 == 0 ? 70000 : 3000);
        if (choice < 2) {
            Bytes bytes(size);
            for (auto& b : bytes) b = next++;
            data.Push(bytes.data(), bytes.size(), generator() % 2 == 0);
            model.insert(model.end(), bytes.begin(), bytes.end());
            pushed += size;
        } else if (choice == 2) {
            Bytes out(size);
            const bool ok = data.Pop(out.data(), size);
            ASSERT_EQ(ok, size <= model.size());
            if (ok) {
                ASSERT_TRUE(std::equal(out.begin(), out.end(), model.begin()));
                model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(size));
                taken += size;
            }
        } else {
            Bytes peeked(size);
            const bool peekOk = data.Peek(peeked.data(), size);
            ASSERT_EQ(peekOk, size <= model.size());
            if (peekOk) {
                ASSERT_TRUE(std::equal(peeked.begin(), peeked.end(), model.begin()));
            }
            const bool ok = data.Skip(size);
            ASSERT_EQ(ok, size > 0 && size <= model.size());
            if (ok) {
                model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(size));
                taken += size;
            }
        }
        ASSERT_EQ(data.GetSize(), model.size());
        ASSERT_EQ(data.GetTotalPushed(), pushed);
        ASSERT_EQ(data.GetTotalStored(), pushed);
        ASSERT_EQ(data.GetTotalPopped(), taken);
    }
    const Bytes rest = PopAll(data);
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), model.begin(), model.end()));
}

TEST(StreamDataBaseTest, OneThreadPushesWhileAnotherPops) {
    StreamDataBase data;
    constexpr std::size_t kTotal = 2000000;
    std::thread pusher([&data] {
        Bytes chunk(1000);
        for (std::size_t sent = 0; sent < kTotal; sent += chunk.size()) {
            for (std::size_t i = 0; i < chunk.size(); ++i)
                chunk[i] = static_cast<std::uint8_t>((sent + i) % 251);
            data.Push(chunk.data(), chunk.size(), false);
        }
    });
    std::size_t received = 0;
    bool inOrder = true;
    Bytes out(777);
    while (received < kTotal) {
        const std::size_t want = std::min(out.size(), kTotal - received);
        if (!data.Pop(out.data(), want)) {
            std::this_thread::yield();
            continue;
        }
        for (std::size_t i = 0; i < want; ++i) inOrder &= out[i] == (received + i) % 251;
        received += want;
    }
    pusher.join();
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.GetTotalPopped(), kTotal);
}

class StreamDataBaseLogTest : public StreamDataLogTest {};

TEST_F(StreamDataBaseLogTest, ResetCompressionWarnsAndClearsOnlyWhenNotEmpty) {
    StreamDataBase data;
    data.ResetCompression();
    EXPECT_TRUE(Log().LinesWith("stream was not empty").empty());

    const Bytes bytes = {1, 2, 3};
    data.Push(bytes.data(), bytes.size(), false);
    data.ResetCompression();
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.GetTotalStored(), 3u);
    const auto lines = Log().LinesWith("StreamDataBase::ResetCompression(): stream was not empty!");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("!   StreamDataBase::ResetCompression()"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace fltest
