// The signed revision answer on its own: which envelopes open, and what a verified answer must hold.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionAnswer.h"
#include "Core/Settings/CustomConfigurationUpdater/UpdaterTestKit.h"

namespace {

using flcustomizable::CustomConfigurationRevisionAnswer;
using flcustomizable::CustomConfigurationRevisionInfo;

std::string Base64Of(const std::string& bytes) {
    return flstd::WideToUtf8(
        flstd::Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

class CustomConfigurationRevisionAnswerTest : public fltest::UpdaterTestKit {};

TEST_F(CustomConfigurationRevisionAnswerTest, OnlyStrictEnvelopesOpen) {
    const std::string answer = R"({"id":"AB12"})";
    const std::string a = Base64Of(answer);
    const std::string s = Base64Of("sig");
    struct Case {
        const char* name;
        std::string body;
        bool opens;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"both members", R"({"answer": ")" + a + R"(", "signature": ")" + s + R"("})", true, ""},
        {"other members are ignored", R"({"answer": ")" + a + R"(", "signature": ")" + s + R"(", "note": 1})",
         true, ""},
        {"no signature", R"({"answer": ")" + a + R"("})", false, "revision answer is not signed"},
        {"signature not a text", R"({"answer": ")" + a + R"(", "signature": 5})", false,
         "revision answer is not signed"},
        {"no answer", R"({"signature": ")" + s + R"("})", false, "revision answer has no valid \"answer\""},
        {"empty answer", R"({"answer": "", "signature": ")" + s + R"("})", false,
         "revision answer has no valid \"answer\""},
        {"answer with a line break",
         R"({"answer": ")" + a.substr(0, 4) + "\\n" + a.substr(4) + R"(", "signature": ")" + s + R"("})",
         false, "revision answer has no valid \"answer\""},
        {"answer of three bytes, no padding needed", R"({"answer": "QUJD", "signature": "c2ln"})", true, ""},
        {"answer cut short", R"({"answer": "QUJ", "signature": ")" + s + R"("})", false,
         "revision answer has no valid \"answer\""},
        {"signature with unused bits set", R"({"answer": ")" + a + R"(", "signature": "c2l="})", false,
         "revision answer has no valid \"signature\""},
        {"signature with a stray padding", R"({"answer": ")" + a + R"(", "signature": "c2=n"})", false,
         "revision answer has no valid \"signature\""},
        {"empty signature", R"({"answer": ")" + a + R"(", "signature": ""})", false,
         "revision answer has no valid \"signature\""},
        {"not an object", R"([")" + a + R"("])", false, "revision answer is not a JSON object"},
        {"text after the object", R"({"answer": ")" + a + R"(", "signature": ")" + s + R"("} x)", false,
         "revision answer is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string opened;
        std::string signature;
        std::string reason;
        EXPECT_EQ(c.opens, CustomConfigurationRevisionAnswer::Open(c.body, opened, signature, reason));
        EXPECT_EQ(c.reason, c.opens ? std::string() : reason);
    }
}

TEST_F(CustomConfigurationRevisionAnswerTest, AVerifiedAnswerIsSignedWellFormedOwnAndCurrent) {
    flencrypt::RandomSource random;
    const CustomConfigurationRevisionInfo info{"AB12", 4, true, kNow};
    const std::string body = CustomConfigurationRevisionAnswer::Sign(info, s_key, random);
    std::string reason;
    EXPECT_EQ(std::optional(info),
              CustomConfigurationRevisionAnswer::Verify(body, "AB12", s_key, kNow, reason))
        << reason;

    struct Case {
        const char* name;
        std::string body;
        std::string id;
        int64_t now;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"one second late", body, "AB12", kNow + 1, "revision answer expired"},
        {"another ID asks", body, "ab12", kNow, "revision answer is for another configuration ID"},
        {"signed, negative revision",
         SignAnswer(R"({"id":"AB12","revision":-1,"revoked":false,"expires":1})"), "AB12", 0,
         "revision answer has no valid \"revision\""},
        {"signed, revision beyond 32 bits",
         SignAnswer(R"({"id":"AB12","revision":2147483648,"revoked":false,"expires":1})"), "AB12", 0,
         "revision answer has no valid \"revision\""},
        {"signed, expiry beyond 64 bits",
         SignAnswer(R"({"id":"AB12","revision":1,"revoked":false,"expires":18446744073709551616})"), "AB12",
         0, "revision answer has no valid \"expires\""},
        {"signed, expiry as text", SignAnswer(R"({"id":"AB12","revision":1,"revoked":false,"expires":"1"})"),
         "AB12", 0, "revision answer has no valid \"expires\""},
        {"signed, invalid ID", SignAnswer(R"({"id":"../AB12","revision":1,"revoked":false,"expires":1})"),
         "AB12", 0, "revision answer has no valid \"id\""},
        {"signed, not JSON", SignAnswer("revision 4"), "AB12", 0, "revision answer is not a JSON object"},
        {"signature cut", CustomConfigurationRevisionAnswer::Envelope(info.ToJson(), "abc"), "AB12", kNow,
         "revision answer signature does not verify"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reason.clear();
        EXPECT_EQ(std::nullopt,
                  CustomConfigurationRevisionAnswer::Verify(c.body, c.id, s_key, c.now, reason));
        EXPECT_EQ(c.reason, reason);
    }
    EXPECT_EQ(std::nullopt, CustomConfigurationRevisionAnswer::Verify(body, "AB12", nullptr, kNow, reason));
    EXPECT_EQ("no signing key", reason);
}

}  // namespace
