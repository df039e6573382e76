#include <gtest/gtest.h>

#include <boost/asio/buffer.hpp>
#include <memory>
#include <string>

#include "Core/Helper/Std/CException.h"
#include "Core/Http/Interface/HttpHeaders.h"
#include "Core/Http/Sinks/MultipartFormBody.h"

namespace {

using flhttp::HttpHeaders;
using flhttp::MultipartFormBody;

std::string Text(const std::shared_ptr<boost::asio::streambuf>& stream) {
    std::string text(stream->size(), '\0');
    boost::asio::buffer_copy(boost::asio::buffer(text), stream->data());
    return text;
}

TEST(HttpMultipartFormBodyTest, BoundaryIsBase64OfSixteenRandomBytes) {
    const auto first = MultipartFormBody::Create();
    const auto second = MultipartFormBody::Create();
    const std::string& boundary = first->GetBoundary();

    ASSERT_EQ(boundary.size(), 24u);
    EXPECT_EQ(boundary.substr(22), "==");
    EXPECT_EQ(boundary.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
              22u);
    EXPECT_NE(boundary, second->GetBoundary());

    const auto header = first->GetContentTypeHeader();
    EXPECT_EQ(header.first, "Content-Type");
    EXPECT_EQ(header.second, "multipart/form-data; boundary=" + boundary);
}

TEST(HttpMultipartFormBodyTest, PartsAreWrittenByteExact) {
    const auto body = MultipartFormBody::Create();
    const std::string b = body->GetBoundary();

    body->AddPart("n\"x", "d", 1, "a\"b\\c", "text/plain", HttpHeaders{{"X-A", "1"}});
    body->AddPart("plain", std::string("v\r\nw", 4), HttpHeaders{});
    const std::string binary("\0\xff", 2);
    body->AddPart("bin", binary.data(), binary.size(), "", "application/octet-stream", HttpHeaders{});

    const std::string expected =
        "--" + b + "\r\nContent-Disposition: form-data; name=\"n\"x\"; filename=\"a\\\"b\\\\c\"\r\n" +
        "Content-Type: text/plain\r\nX-A: 1\r\n\r\nd\r\n" +
        // Without filename and content type: delimiter, disposition, empty line, data (kept as it is).
        "--" + b + "\r\nContent-Disposition: form-data; name=\"plain\"\r\n\r\nv\r\nw\r\n" + "--" + b +
        "\r\nContent-Disposition: form-data; name=\"bin\"\r\n" +
        "Content-Type: application/octet-stream\r\n\r\n" + binary + "\r\n" + "--" + b + "--\r\n";
    EXPECT_EQ(Text(body->Finish()), expected);
}

TEST(HttpMultipartFormBodyTest, FinishWithoutPartsGivesOnlyTheClosingDelimiter) {
    const auto body = MultipartFormBody::Create();
    EXPECT_EQ(Text(body->Finish()), "--" + body->GetBoundary() + "--\r\n");
}

TEST(HttpMultipartFormBodyTest, FinishedBuilderRefusesFurtherUse) {
    const auto body = MultipartFormBody::Create();
    const auto stream = body->Finish();
    EXPECT_THROW(body->AddPart("n", "d", HttpHeaders{}), flstd::CException);
    EXPECT_THROW(body->Finish(), flstd::CException);
    EXPECT_EQ(Text(stream), "--" + body->GetBoundary() + "--\r\n");
}

TEST(HttpMultipartFormBodyTest, LineBreakingBytesInHeaderFieldsAreRefused) {
    struct Case {
        const char* what;
        std::string name;
        std::string contentType;
        HttpHeaders extra;
    };
    const std::string nul("a\0b", 3);
    const Case cases[] = {
        {"CR in name", "a\rb", "", {}},
        {"LF in name", "a\nContent-Type: evil", "", {}},
        {"NUL in name", nul, "", {}},
        {"LF in content type", "n", "text/plain\r\nX-Evil: 1", {}},
        {"CR in header name", "n", "", HttpHeaders{{"X-\rA", "1"}}},
        {"LF in header value", "n", "", HttpHeaders{{"X-A", "1\nX-B: 2"}}},
        {"NUL in header value", "n", "", HttpHeaders{{"X-A", nul}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto body = MultipartFormBody::Create();
        body->AddPart("first", "1", HttpHeaders{});
        EXPECT_THROW(body->AddPart(c.name, "d", 1, "f", c.contentType, c.extra), flstd::CException);
        // The refused part left nothing behind.
        const std::string b = body->GetBoundary();
        EXPECT_EQ(
            Text(body->Finish()),
            "--" + b + "\r\nContent-Disposition: form-data; name=\"first\"\r\n\r\n1\r\n--" + b + "--\r\n");
    }
}

TEST(HttpMultipartFormBodyTest, LineBreakingBytesInFilenameBecomeUnderscores) {
    const auto body = MultipartFormBody::Create();
    body->AddPart("n", "d", 1, std::string("a\r\nb\0c\"", 7), "", HttpHeaders{});
    const std::string b = body->GetBoundary();
    EXPECT_EQ(Text(body->Finish()),
              "--" + b +
                  "\r\nContent-Disposition: form-data; name=\"n\"; filename=\"a__b_c\\\"\"\r\n\r\nd\r\n--" +
                  b + "--\r\n");
}

}  // namespace
