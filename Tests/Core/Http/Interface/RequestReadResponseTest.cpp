#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "Core/Http/Interface/RequestReadResponse.h"

namespace {

using flhttp::RequestReadResponse;

TEST(HttpRequestReadResponseTest, AnswersBecomeLibcurlReadValues) {
    struct Row {
        const char* name;
        RequestReadResponse response;
        std::size_t expected;
    };
    const std::vector<Row> rows = {
        {"count 5", RequestReadResponse::FromCount(5), 5},
        {"count 0", RequestReadResponse::FromCount(0), 0},
        {"Pause", RequestReadResponse::FromCode(RequestReadResponse::Pause), CURL_READFUNC_PAUSE},
        {"EndOfBody", RequestReadResponse::FromCode(RequestReadResponse::EndOfBody), 0},
        {"Abort", RequestReadResponse::FromCode(RequestReadResponse::Abort), CURL_READFUNC_ABORT},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.response.ToCurlValue(), row.expected) << row.name;
    }
}

TEST(HttpRequestReadResponseDeathTest, AnUnknownCodeEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RequestReadResponse::FromCode(static_cast<RequestReadResponse::Code>(7)), "");
    EXPECT_DEATH(RequestReadResponse::FromCode(RequestReadResponse::Data), "");
}

}  // namespace
