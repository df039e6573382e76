#include <gtest/gtest.h>

#include <boost/asio/streambuf.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "Core/Http/Interface/CurlEasyHandlersInterface.h"
#include "Core/Http/Interface/HttpRequestData.h"
#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/IHttpRequest.h"

namespace {

// The interfaces are implemented elsewhere; here they only have to stand on their own.
static_assert(std::is_abstract_v<flhttp::IHttpClient> && std::has_virtual_destructor_v<flhttp::IHttpClient>);
static_assert(std::is_abstract_v<flhttp::IHttpRequest> &&
              std::has_virtual_destructor_v<flhttp::IHttpRequest>);
static_assert(std::is_abstract_v<flhttp::CurlEasyHandlersInterface>);

using flhttp::HttpMethod;
using flhttp::HttpRequestData;

std::string BodyText(const HttpRequestData& data) {
    return std::string(reinterpret_cast<const char*>(data.BodyPointer()), data.BodyLength());
}

TEST(HttpRequestDataTest, OwnedBodyIsACopyOfTheCallersBytes) {
    std::string source = "payload";
    HttpRequestData data(HttpMethod::Post, "http://127.0.0.1/", {}, source.data(), source.size());
    source.assign("changed");

    EXPECT_TRUE(data.HasBody());
    EXPECT_FALSE(data.IsStreamed());
    EXPECT_EQ(BodyText(data), "payload");

    // Moving the description keeps the pointer valid: it points into the owned bytes.
    HttpRequestData moved = std::move(data);
    EXPECT_EQ(BodyText(moved), "payload");
}

TEST(HttpRequestDataTest, StreamBufferBodyIsItsReadableBytesAndStaysAlive) {
    auto buffer = std::make_shared<boost::asio::streambuf>();
    {
        std::ostream out(buffer.get());
        out << "xxhello";
    }
    buffer->consume(2);
    HttpRequestData data(HttpMethod::Put, "http://127.0.0.1/", {}, buffer);
    std::weak_ptr<boost::asio::streambuf> watcher = buffer;
    buffer.reset();

    ASSERT_FALSE(watcher.expired());
    EXPECT_EQ(BodyText(data), "hello");
}

TEST(HttpRequestDataTest, StreamedAndMissingBodiesHandNoPointer) {
    HttpRequestData streamed(HttpMethod::Post, "http://127.0.0.1/", {}, HttpRequestData::StreamedBody{1234});
    EXPECT_TRUE(streamed.IsStreamed());
    EXPECT_EQ(streamed.BodyPointer(), nullptr);
    EXPECT_EQ(streamed.BodyLength(), 1234u);

    HttpRequestData none(HttpMethod::Get, "http://127.0.0.1/", {{"A", "b"}});
    EXPECT_FALSE(none.HasBody());
    EXPECT_EQ(none.BodyPointer(), nullptr);
    EXPECT_EQ(none.BodyLength(), 0u);
    EXPECT_EQ(none.Headers().Find("a"), std::vector<std::string>{"b"});

    HttpRequestData empty(HttpMethod::Post, "http://127.0.0.1/", {}, nullptr, 0);
    EXPECT_TRUE(empty.HasBody());
    EXPECT_EQ(empty.BodyLength(), 0u);

    HttpRequestData nullBuffer(HttpMethod::Post, "http://127.0.0.1/", {},
                               HttpRequestData::SharedStreamBody{});
    EXPECT_EQ(nullBuffer.BodyLength(), 0u);
}

}  // namespace
