#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Http/Interface/HttpHeaderNames.h"
#include "Core/Http/Interface/HttpHeaders.h"

namespace {

using flhttp::HttpHeaders;
using Values = std::vector<std::string>;

TEST(HttpHeadersTest, FindsNamesWhateverTheirCaseAndKeepsInsertionOrder) {
    HttpHeaders headers;
    headers.Add("Content-Type", "a");
    headers.Add("x-a", "1");
    headers.Add("X-A", "2");

    EXPECT_EQ(headers.Find("content-type"), Values{"a"});
    EXPECT_EQ(headers.Find("X-a"), (Values{"1", "2"}));
    EXPECT_TRUE(headers.Find("Content").empty());
    EXPECT_FALSE(headers.Contains("x-b"));

    const std::vector<HttpHeaders::Header> expected = {{"Content-Type", "a"}, {"x-a", "1"}, {"X-A", "2"}};
    EXPECT_EQ(std::vector<HttpHeaders::Header>(headers.begin(), headers.end()), expected);
}

TEST(HttpHeadersTest, CopiesAreIndependentAndKeepTheirIndex) {
    HttpHeaders original{{"Proxy-Authenticate", "Basic realm=\"a\""}};
    HttpHeaders copy = original;
    copy.Add(flhttp::ProxyAuthenticateHeaderName, "NTLM");
    original.Add("Other", "x");

    EXPECT_EQ(original.Find("proxy-authenticate"), Values{"Basic realm=\"a\""});
    EXPECT_EQ(copy.Find("PROXY-AUTHENTICATE"), (Values{"Basic realm=\"a\"", "NTLM"}));
    EXPECT_FALSE(copy.Contains("Other"));
}

TEST(HttpHeadersTest, OnlyAsciiLettersFoldAndValuesKeepTheirBytes) {
    HttpHeaders headers;
    headers.Add("Na\xC3\xA4me", " Value With Case ");
    headers.Add("", "empty name");

    // Bytes outside ASCII are compared as they are.
    EXPECT_EQ(headers.Find("NA\xC3\xA4ME"), Values{" Value With Case "});
    EXPECT_TRUE(headers.Find("NA\xC3\x84ME").empty());
    EXPECT_EQ(headers.Find(""), Values{"empty name"});
}

}  // namespace
