#include <gtest/gtest.h>

#include <boost/asio/buffer.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Core/Http/Sinks/HttpResponseBuffer.h"

namespace flhttp {

// The size-limited creation that only tests may use.
class HttpResponseBufferTestAccess {
public:
    static std::shared_ptr<HttpResponseBuffer> Create(std::size_t maxSize) {
        return std::shared_ptr<HttpResponseBuffer>(new HttpResponseBuffer(maxSize));
    }
};

}  // namespace flhttp

namespace {

using flhttp::HttpResponseBuffer;
using flhttp::HttpResponseBufferTestAccess;

void Feed(const std::function<void(boost::asio::const_buffer)>& receive, const std::string& chunk) {
    receive(boost::asio::buffer(chunk));
}

TEST(HttpResponseBufferTest, KeepsWhatFitsAndIgnoresChunksOnceTruncated) {
    const auto buffer = HttpResponseBufferTestAccess::Create(10);
    const auto receive = buffer->GetResponseReceiveCallback();

    Feed(receive, "abcdef");
    EXPECT_FALSE(buffer->IsTruncated());
    Feed(receive, "ghijkl");
    EXPECT_TRUE(buffer->IsTruncated());
    EXPECT_EQ(buffer->GetResponseAsString(), "abcdefghij");

    Feed(receive, "mn");
    EXPECT_EQ(buffer->GetResponseAsString(), "abcdefghij");

    const flstd::ByteArrayTuple bytes = buffer->GetResponseAsByteArray();
    ASSERT_EQ(bytes.first, 10u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.second.get()), bytes.first), "abcdefghij");
}

TEST(HttpResponseBufferTest, ChunkThatFillsTheRoomExactlyIsNotTruncation) {
    const auto buffer = HttpResponseBufferTestAccess::Create(4);
    const auto receive = buffer->GetResponseReceiveCallback();
    Feed(receive, "abcd");
    EXPECT_FALSE(buffer->IsTruncated());
    Feed(receive, "e");
    EXPECT_TRUE(buffer->IsTruncated());
    EXPECT_EQ(buffer->GetResponseAsString(), "abcd");
}

TEST(HttpResponseBufferTest, TakeAndResetStartOverWithAClearFlag) {
    const auto buffer = HttpResponseBufferTestAccess::Create(3);
    const auto receive = buffer->GetResponseReceiveCallback();

    Feed(receive, "abcde");
    ASSERT_TRUE(buffer->IsTruncated());
    const std::shared_ptr<boost::asio::streambuf> taken = buffer->TakeResponse();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->size(), 3u);
    EXPECT_FALSE(buffer->IsTruncated());
    EXPECT_EQ(buffer->GetResponseAsString(), "");

    Feed(receive, "xyz!");
    EXPECT_TRUE(buffer->IsTruncated());
    buffer->Reset();
    EXPECT_FALSE(buffer->IsTruncated());
    Feed(receive, "12");
    EXPECT_EQ(buffer->GetResponseAsString(), "12");
    // The stream handed out earlier is not touched by later chunks.
    EXPECT_EQ(taken->size(), 3u);
}

TEST(HttpResponseBufferTest, UnlimitedBufferKeepsEverything) {
    const auto buffer = HttpResponseBuffer::Create();
    const auto receive = buffer->GetResponseReceiveCallback();
    const std::string big(100000, 'x');
    Feed(receive, big);
    Feed(receive, big);
    EXPECT_FALSE(buffer->IsTruncated());
    EXPECT_EQ(buffer->GetResponseAsString().size(), 2 * big.size());
    EXPECT_EQ(buffer->GetResponseAsByteArray().first, 2 * big.size());
}

TEST(HttpResponseBufferTest, ChunkAfterReleaseIsDropped) {
    auto buffer = HttpResponseBuffer::Create();
    const auto receive = buffer->GetResponseReceiveCallback();
    std::weak_ptr<HttpResponseBuffer> weak = buffer;
    buffer.reset();
    ASSERT_TRUE(weak.expired());
    EXPECT_NO_THROW(Feed(receive, "late"));
}

}  // namespace
