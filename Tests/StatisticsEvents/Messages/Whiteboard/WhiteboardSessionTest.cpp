#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/WhiteboardSession.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"

namespace {

using statisticswire::FromHex;
using statisticswire::ToHex;

using statisticsevents::fl::common::Color;
using statisticsevents::fl::common::Thickness;
using statisticsevents::fl::common::Tool;
using statisticsevents::fl::common::WhiteboardSession;
namespace schema = statisticsevents::fl::common;

std::string Wire(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return ToHex(out);
}

std::string TextHex(const std::string& text) { return ToHex(text); }

static_assert(std::is_base_of_v<google::protobuf::MessageLite, WhiteboardSession>);
static_assert(!std::is_base_of_v<google::protobuf::Message, WhiteboardSession>);

TEST(StatisticsWhiteboardSessionTest, TypeNameFollowsThePackage) {
    EXPECT_EQ(WhiteboardSession().GetTypeName(), "statisticsevents.fl.common.WhiteboardSession");
}

TEST(StatisticsWhiteboardSessionTest, RepeatedFieldsArePacked) {
    struct Case {
        const char* name;
        std::function<void(WhiteboardSession&)> fill;
        const char* wire;
    };
    const std::vector<Case> cases = {
        {"pencil three times",
         [](auto& m) {
             for (int i = 0; i < 3; ++i) {
                 m.add_used_tools(schema::Tool_Pencil);
             }
         },
         "1A 03 01 01 01"},
        // Setting 5 has no size and is recorded as 0, which still takes one element.
        {"font sizes 12 and 0",
         [](auto& m) {
             m.add_used_font_sizes(12);
             m.add_used_font_sizes(0);
         },
         "2A 02 0C 00"},
        {"colours",
         [](auto& m) {
             m.add_used_colors(schema::Color_Code19);
             m.add_used_colors(schema::Color_Code0);
         },
         "12 02 13 00"},
        {"thicknesses", [](auto& m) { m.add_used_thicknesses(schema::Thickness_Thickest); }, "22 01 04"},
        // Font sizes are unsigned: the largest takes five bytes.
        {"large font size", [](auto& m) { m.add_used_font_sizes(0xFFFFFFFFU); }, "2A 05 FF FF FF FF 0F"},
        // The enum lists are sign-extended: a negative value takes ten bytes inside the packed field.
        {"negative colour", [](auto& m) { m.add_used_colors(static_cast<Color>(-1)); },
         "12 0A FF FF FF FF FF FF FF FF FF 01"},
        {"empty lists", [](auto&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteboardSession message;
        c.fill(message);
        EXPECT_EQ(Wire(message), c.wire);
        WhiteboardSession parsed;
        ASSERT_TRUE(parsed.ParseFromString(FromHex(c.wire)));
        EXPECT_EQ(Wire(parsed), c.wire);
    }
}

TEST(StatisticsWhiteboardSessionTest, UnpackedElementsAreAppendedWithoutChecks) {
    // Tag bytes 16, 24, 32 and 40 carry single values; each is appended after the packed elements read
    // before it, also numbers that the enums do not declare.
    struct Case {
        const char* name;
        const char* input;
        std::function<std::vector<int64_t>(const WhiteboardSession&)> list;
        std::vector<int64_t> expected;
        const char* rewritten;
    };
    const auto colors = [](const WhiteboardSession& m) {
        return std::vector<int64_t>(m.used_colors().begin(), m.used_colors().end());
    };
    const auto tools = [](const WhiteboardSession& m) {
        return std::vector<int64_t>(m.used_tools().begin(), m.used_tools().end());
    };
    const auto thicknesses = [](const WhiteboardSession& m) {
        return std::vector<int64_t>(m.used_thicknesses().begin(), m.used_thicknesses().end());
    };
    const auto fontSizes = [](const WhiteboardSession& m) {
        return std::vector<int64_t>(m.used_font_sizes().begin(), m.used_font_sizes().end());
    };
    const std::vector<Case> cases = {
        {"colour 16", "12 01 03 10 63", colors, {3, 99}, "12 02 03 63"},
        {"tool 24", "18 32 1A 01 02 18 01", tools, {50, 2, 1}, "1A 03 32 02 01"},
        {"thickness 32", "22 01 01 20 09", thicknesses, {1, 9}, "22 02 01 09"},
        {"font size 40", "28 C8 01 2A 01 0C", fontSizes, {200, 12}, "2A 03 C8 01 0C"},
        {"negative tool",
         "18 FF FF FF FF FF FF FF FF FF 01",
         tools,
         {-1},
         "1A 0A FF FF FF FF FF FF FF FF FF 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteboardSession parsed;
        ASSERT_TRUE(parsed.ParseFromString(FromHex(c.input)));
        EXPECT_EQ(c.list(parsed), c.expected);
        EXPECT_EQ(Wire(parsed), c.rewritten);
    }
}

TEST(StatisticsWhiteboardSessionTest, EnumPredicatesAcceptTheDeclaredValues) {
    struct Case {
        const char* name;
        std::function<bool(int)> isValid;
        int last;
    };
    const std::vector<Case> cases = {
        {"Tool", schema::Tool_IsValid, 9},
        {"Color", schema::Color_IsValid, 19},
        {"Thickness", schema::Thickness_IsValid, 4},
    };
    for (const Case& c : cases) {
        for (int value = -1; value <= 21; ++value) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(value));
            EXPECT_EQ(c.isValid(value), value >= 0 && value <= c.last);
        }
    }
    // The tool names are the ones the schema gives; the two overlay actions follow the eight tools.
    EXPECT_EQ(schema::Tool_Name(schema::Tool_Pencil), "Tool_Pencil");
    EXPECT_EQ(schema::Tool_Name(schema::Tool_TextBubble), "Tool_TextBubble");
    EXPECT_EQ(schema::Tool_ClearOverlay, 8);
    EXPECT_EQ(schema::Tool_SaveOverlay, 9);
}

TEST(StatisticsWhiteboardSessionTest, TimesAndCoreDataFields) {
    WhiteboardSession message;
    message.set_start_session("20240305T140709");
    message.mutable_session_information()->set_session_id(5);
    EXPECT_EQ(Wire(message), "0A 0F " + TextHex("20240305T140709") + " 32 02 08 05");

    WhiteboardSession stopAndCore;
    stopAndCore.set_stop_session("20240305T141000.250000");
    stopAndCore.mutable_generic_information()->set_corvane_id(1);
    EXPECT_EQ(Wire(stopAndCore), "3A 02 08 01 42 16 " + TextHex("20240305T141000.250000"));
}

TEST(StatisticsWhiteboardSessionTest, EventRightAfterSwitchingOnCarriesTimesAndCoreData) {
    // Set in the order a producer does it; written in number order.
    WhiteboardSession message;
    message.set_start_session("20240305T140709");
    message.set_stop_session("20240305T140710");
    message.mutable_session_information()->set_session_id(5);
    message.mutable_generic_information();
    EXPECT_EQ(Wire(message), "0A 0F " + TextHex("20240305T140709") + " 32 02 08 05 3A 00 42 0F " +
                                 TextHex("20240305T140710"));

    message.Clear();
    EXPECT_EQ(Wire(message), "");
}

TEST(StatisticsWhiteboardSessionTest, TimeThatIsNotUtf8FailsTheParse) {
    for (const char* tag : {"0A", "42"}) {
        SCOPED_TRACE(tag);
        WhiteboardSession message;
        EXPECT_FALSE(message.ParseFromString(FromHex(std::string(tag) + " 02 FF FE")));
        EXPECT_TRUE(message.ParseFromString(FromHex(std::string(tag) + " 02 32 30")));
    }
}

TEST(StatisticsWhiteboardSessionTest, WritesMessageForOutsideDecoding) {
    // A whole whiteboard use, left in the build directory so the schema compiler can decode it by name.
    WhiteboardSession message;
    message.set_start_session("20240305T140709");
    for (int i = 0; i < 3; ++i) {
        message.add_used_tools(schema::Tool_Pencil);
    }
    message.add_used_tools(schema::Tool_SaveOverlay);
    message.add_used_colors(schema::Color_Code4);
    message.add_used_thicknesses(schema::Thickness_Medium);
    message.add_used_font_sizes(12);
    message.add_used_font_sizes(0);
    message.mutable_session_information()->set_session_id(5);
    message.mutable_generic_information()->set_corvane_id(123456789);
    message.set_stop_session("20240305T141503.500000");

    std::string bytes;
    ASSERT_TRUE(message.SerializeToString(&bytes));
    EXPECT_EQ(ToHex(bytes),
              "0A 0F " + TextHex("20240305T140709") +
                  " 12 01 04 1A 04 01 01 01 09 22 01 02 2A 02 0C 00 32 02 08 05 3A 05 08 95 9A EF 3A 42 16 " +
                  TextHex("20240305T141503.500000"));

    std::ofstream out(std::string(FL_WHITEBOARD_OUTPUT_DIR) + "/whiteboard.bin",
                      std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    EXPECT_TRUE(out.good());
}

}  // namespace
