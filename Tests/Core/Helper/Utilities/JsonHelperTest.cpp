#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

class JsonHelperTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_log.emplace(Home());
    }
    const fltest::LogCapture& Log() const { return *m_log; }
    std::optional<fltest::LogCapture> m_log;
};

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(depth, ']');
}

TEST_F(JsonHelperTest, WritesCompactly) {
    Json::Value value;
    value["a"] = 1;
    value["b"] = "x";
    EXPECT_EQ(R"({"a":1,"b":"x"})", JsonHelper::WriteToString(value));

    Json::Value nested;
    nested["list"].append(1);
    nested["list"].append(Json::Value(Json::objectValue));
    nested["text"] = "line\nbreak \"quoted\"";
    EXPECT_EQ(R"({"list":[1,{}],"text":"line\nbreak \"quoted\""})", JsonHelper::WriteToString(nested));

    std::ostringstream out;
    EXPECT_TRUE(JsonHelper::WriteJsonObject(value, out));
    EXPECT_EQ(R"({"a":1,"b":"x"})", out.str());
}

TEST_F(JsonHelperTest, WriteToAFailedStreamIsAnError) {
    Json::Value value;
    value["a"] = 1;
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(JsonHelper::WriteJsonObject(value, out));
    EXPECT_TRUE(Log().Contains(LogLevelError,
                               L"JsonHelper::WriteJsonObject(): Could not write JSON object to ostream"));
}

TEST_F(JsonHelperTest, ReadsStrictJson) {
    Json::Value value;
    std::string error = "untouched";
    ASSERT_TRUE(JsonHelper::ReadFromString(R"( {"a": [1, 2.5, "x", true, null], "b": {}} )", value, &error));
    EXPECT_EQ("untouched", error);
    EXPECT_EQ(2.5, value["a"][1].asDouble());
    EXPECT_EQ("x", value["a"][2].asString());
    EXPECT_TRUE(value["b"].isObject());

    ASSERT_TRUE(JsonHelper::ReadFromString("[]", value));
    EXPECT_TRUE(value.isArray());
}

TEST_F(JsonHelperTest, RejectsWhatStrictModeForbids) {
    const std::vector<std::string> inputs = {
        R"({"a":1,"a":2})",    // duplicate key
        R"({"a":1} // note)",  // comment after the value
        R"(/* note */ {"a":1})",
        R"({'a':1})",  // single quotes
        "1",           // root neither object nor array
        R"("text")",
        "",
        R"({"a":1,})",   // trailing comma
        R"({"a":1} x)",  // trailing text
        R"({"a":1} {})",
    };
    for (const std::string& input : inputs) {
        Json::Value value;
        std::string error;
        EXPECT_FALSE(JsonHelper::ReadFromString(input, value, &error)) << input;
        EXPECT_FALSE(error.empty()) << input;
    }
}

TEST_F(JsonHelperTest, RejectsKeysAndStringsThatAreNotUtf8) {
    // Two keys that differ only in bytes that are not UTF-8 would both be written as U+FFFD: the written
    // text would hold a duplicate key and no longer read.
    for (const std::string& input : {std::string("{\"\xe1\":1,\"\xfc\":2}"), std::string("[\"a\xc3\"]"),
                                     std::string("{\"k\":{\"\xed\xa0\x80\":0}}")}) {
        Json::Value value;
        std::string error;
        EXPECT_FALSE(JsonHelper::ReadFromString(input, value, &error)) << input;
        EXPECT_EQ(error, "a key or string is not valid UTF-8") << input;
        EXPECT_TRUE(value.isNull());
    }
    Json::Value value;
    ASSERT_TRUE(JsonHelper::ReadFromString("{\"\xc3\xa4\":[\"\xf0\x9f\x98\x80\"]}", value));
    Json::Value again;
    EXPECT_TRUE(JsonHelper::ReadFromString(JsonHelper::WriteToString(value), again));
    EXPECT_EQ(again, value);
}

TEST_F(JsonHelperTest, TrailingTextOnlyWhenAllowed) {
    Json::Value value;
    EXPECT_FALSE(JsonHelper::ReadFromString(R"({"a":1} x)", value, nullptr, false));
    ASSERT_TRUE(JsonHelper::ReadFromString(R"({"a":1} x)", value, nullptr, true));
    EXPECT_EQ(1, value["a"].asInt());
    // Allowing trailing text relaxes nothing else.
    EXPECT_FALSE(JsonHelper::ReadFromString(R"({"a":1,"a":2} x)", value, nullptr, true));
}

TEST_F(JsonHelperTest, NestingIsLimitedTo100) {
    Json::Value value;
    EXPECT_TRUE(JsonHelper::ReadFromString(Nested(100), value));

    std::string error;
    EXPECT_FALSE(JsonHelper::ReadFromString(Nested(101), value, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Log().Contains(LogLevelError,
                               L"JsonHelper::ReadFromString(): Could not parse given input exception: "));

    // Far deeper input fails the same way instead of exhausting the stack.
    EXPECT_FALSE(JsonHelper::ReadFromString(Nested(100000), value));
}

}  // namespace
