#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>

#include "StatisticsEvents/FL/Common/KOB/HtmlResponse.pb.h"
#include "StatisticsEvents/FL/Common/KOB/ListLoad.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"

namespace {

using statisticswire::FromHex;
using statisticswire::ToHex;

using statisticsevents::fl::common::kob::HtmlResponse;
using statisticsevents::fl::common::kob::ListLoad;

std::string Serialized(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return out;
}

// The core data every report carries in field 1; the tables give the bytes that follow it.
constexpr const char* kCoreDataHex = "0A 02 08 01";

template <typename Message>
void SetCoreData(Message& message) {
    message.mutable_generic_information()->set_corvane_id(1);
}

std::string WithCoreData(const std::string& hex) {
    return hex.empty() ? kCoreDataHex : std::string(kCoreDataHex) + " " + hex;
}

// Both files are generated for the lite runtime: no descriptor or option values exist for them.
static_assert(std::is_base_of_v<google::protobuf::MessageLite, HtmlResponse>);
static_assert(!std::is_base_of_v<google::protobuf::Message, HtmlResponse>);
static_assert(std::is_base_of_v<google::protobuf::MessageLite, ListLoad>);
static_assert(!std::is_base_of_v<google::protobuf::Message, ListLoad>);

TEST(StatisticsCreativesTest, TypeNames) {
    EXPECT_EQ(HtmlResponse().GetTypeName(), "statisticsevents.fl.common.kob.HtmlResponse");
    EXPECT_EQ(ListLoad().GetTypeName(), "statisticsevents.fl.common.kob.ListLoad");
}

TEST(StatisticsCreativesTest, ListLoadReports) {
    struct Case {
        const char* name;
        std::function<void(ListLoad&)> fill;
        const char* hex;
    };
    const Case cases[] = {
        {"list of 3 loaded with 200",
         [](ListLoad& m) {
             m.set_load_result(ListLoad::LR_Received);
             m.set_result_code(200);
             m.set_creative_count(3);
         },
         "18 C8 01 20 03"},
        {"outdated answer with 200",
         [](ListLoad& m) {
             m.set_load_result(ListLoad::LR_Received);
             m.set_result_code(200);
             m.set_outdated(true);
         },
         "18 C8 01 30 01"},
        {"list request answered 404",
         [](ListLoad& m) {
             m.set_load_result(ListLoad::LR_HttpError);
             m.set_result_code(404);
         },
         "10 03 18 94 03"},
        {"outdated request answered 503",
         [](ListLoad& m) {
             m.set_load_result(ListLoad::LR_HttpError);
             m.set_result_code(503);
             m.set_outdated(true);
         },
         "10 03 18 F7 03 30 01"},
        {"cancelled list request",
         [](ListLoad& m) {
             m.set_load_result(ListLoad::LR_RequestFailed);
             m.set_result_code(7);
         },
         "10 02 18 07"},
        {"answer that does not parse",
         [](ListLoad& m) {
             m.set_load_result(ListLoad::LR_ParseError);
             m.set_result_code(200);
         },
         "10 04 18 C8 01"},
        {"URL that cannot be built", [](ListLoad& m) { m.set_load_result(ListLoad::LR_BadUrl); }, "10 01"},
        // The client never sets field 5; the schema still carries it as a sign-extended varint.
        {"spare value", [](ListLoad& m) { m.set_spare_value(5); }, "28 05"},
        {"negative result code", [](ListLoad& m) { m.set_result_code(-1); },
         "18 FF FF FF FF FF FF FF FF FF 01"},
        {"nothing set", [](ListLoad&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListLoad message;
        SetCoreData(message);
        c.fill(message);
        const std::string wire = Serialized(message);
        EXPECT_EQ(ToHex(wire), WithCoreData(c.hex));

        ListLoad parsed;
        ASSERT_TRUE(parsed.ParseFromString(wire));
        EXPECT_EQ(parsed.load_result(), message.load_result());
        EXPECT_EQ(parsed.result_code(), message.result_code());
        EXPECT_EQ(parsed.creative_count(), message.creative_count());
        EXPECT_EQ(parsed.spare_value(), message.spare_value());
        EXPECT_EQ(parsed.outdated(), message.outdated());
        EXPECT_EQ(parsed.generic_information().corvane_id(), 1u);
        EXPECT_EQ(Serialized(parsed), wire);
    }
}

TEST(StatisticsCreativesTest, HtmlResponseReports) {
    struct Case {
        const char* name;
        std::function<void(HtmlResponse&)> fill;
        const char* hex;
    };
    const Case cases[] = {
        {"page of campaign \"c\" loaded",
         [](HtmlResponse& m) {
             m.set_campaign_name("c");
             m.set_page_result(HtmlResponse::PR_Loaded);
             m.set_http_status(0);
         },
         "12 01 63"},
        {"page answered 500",
         [](HtmlResponse& m) {
             m.set_page_result(HtmlResponse::PR_HttpError);
             m.set_http_status(500);
         },
         "18 03 20 F4 03"},
        {"page of campaign \"ab\" timed out",
         [](HtmlResponse& m) {
             m.set_campaign_name("ab");
             m.set_page_result(HtmlResponse::PR_Timeout);
         },
         "12 02 61 62 18 01"},
        {"page redirected", [](HtmlResponse& m) { m.set_page_result(HtmlResponse::PR_Redirect); }, "18 02"},
        // A campaign name is UTF-8: "é" is two bytes.
        {"campaign with a non-ASCII name", [](HtmlResponse& m) { m.set_campaign_name("\xC3\xA9"); },
         "12 02 C3 A9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HtmlResponse message;
        SetCoreData(message);
        c.fill(message);
        const std::string wire = Serialized(message);
        EXPECT_EQ(ToHex(wire), WithCoreData(c.hex));

        HtmlResponse parsed;
        ASSERT_TRUE(parsed.ParseFromString(wire));
        EXPECT_EQ(parsed.campaign_name(), message.campaign_name());
        EXPECT_EQ(parsed.page_result(), message.page_result());
        EXPECT_EQ(parsed.http_status(), message.http_status());
        EXPECT_EQ(Serialized(parsed), wire);
    }
}

TEST(StatisticsCreativesTest, ACampaignNameThatIsNotUtf8FailsTheParse) {
    HtmlResponse message;
    EXPECT_FALSE(message.ParseFromString(FromHex("12 02 FF FE")));
    EXPECT_TRUE(message.ParseFromString(FromHex("12 02 C3 A9")));
    EXPECT_EQ(message.campaign_name(), "\xC3\xA9");
}

TEST(StatisticsCreativesTest, UndeclaredResultsAndUnknownFieldsAreKept) {
    // load_result 9 (not declared), then field 99 (varint 1): both survive a round trip, the unknown field
    // after the known ones.
    ListLoad list;
    ASSERT_TRUE(list.ParseFromString(FromHex("98 06 01 10 09")));
    EXPECT_EQ(static_cast<int>(list.load_result()), 9);
    EXPECT_EQ(ToHex(Serialized(list)), "10 09 98 06 01");

    HtmlResponse page;
    ASSERT_TRUE(page.ParseFromString(FromHex("18 07")));
    EXPECT_EQ(static_cast<int>(page.page_result()), 7);
    EXPECT_EQ(ToHex(Serialized(page)), "18 07");
}

TEST(StatisticsCreativesTest, EnumsPredicatesAndNames) {
    struct Case {
        int value;
        const char* page;
        const char* load;
    };
    const Case cases[] = {
        {-1, nullptr, nullptr},
        {0, "PR_Loaded", "LR_Received"},
        {1, "PR_Timeout", "LR_BadUrl"},
        {2, "PR_Redirect", "LR_RequestFailed"},
        {3, "PR_HttpError", "LR_HttpError"},
        {4, nullptr, "LR_ParseError"},
        {5, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(HtmlResponse::PageResult_IsValid(c.value), c.page != nullptr);
        EXPECT_EQ(ListLoad::LoadResult_IsValid(c.value), c.load != nullptr);
        if (c.page != nullptr) {
            EXPECT_EQ(HtmlResponse::PageResult_Name(static_cast<HtmlResponse::PageResult>(c.value)), c.page);
        }
        if (c.load != nullptr) {
            EXPECT_EQ(ListLoad::LoadResult_Name(static_cast<ListLoad::LoadResult>(c.value)), c.load);
        }
    }
}

}  // namespace
