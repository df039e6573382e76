#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/SettingsStatistics.pb.h"

namespace {

using statisticsevents::fl::common::SettingsStatistics;
using Variant = statisticsevents::fl::common::SettingsStatistics_Variant;

std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Serialized(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return out;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

// The settings report is generated for the lite runtime: no descriptor, no reflection.
static_assert(std::is_base_of_v<google::protobuf::MessageLite, SettingsStatistics>);
static_assert(!std::is_base_of_v<google::protobuf::Message, SettingsStatistics>);
static_assert(!std::is_base_of_v<google::protobuf::Message, Variant>);

TEST(StatisticsSettingsMessageTest, VariantWireForms) {
    struct Case {
        const char* what;
        Variant entry;
        std::string bytes;
    };
    std::vector<Case> cases;
    {
        Variant v;
        v.set_name("A");
        v.add_value_int32(-1);
        v.set_is_enforced(false);
        cases.push_back({"int -1, not enforced", v, Bytes({0x0A, 0x01, 0x41, 0x2A, 0x01, 0x01})});
    }
    {
        Variant v;
        v.add_value_bool(true);
        cases.push_back({"bool true", v, Bytes({0x22, 0x01, 0x01})});
    }
    {
        // The packed list holds one element, so a false value is written too.
        Variant v;
        v.add_value_bool(false);
        cases.push_back({"bool false", v, Bytes({0x22, 0x01, 0x00})});
    }
    {
        Variant v;
        v.add_value_double(1.5);
        cases.push_back(
            {"double 1.5", v, Bytes({0x3A, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F})});
    }
    {
        Variant v;
        for (const char* text : {"a", "b", "c"}) v.add_value_string(text);
        cases.push_back(
            {"three texts in list order", v, Bytes({0x1A, 0x01, 0x61, 0x1A, 0x01, 0x62, 0x1A, 0x01, 0x63})});
    }
    {
        Variant v;
        v.set_name("A");
        v.set_is_enforced(true);
        v.add_value_int32(7);
        cases.push_back({"enforced", v, Bytes({0x0A, 0x01, 0x41, 0x10, 0x01, 0x2A, 0x01, 0x0E})});
    }
    {
        // Zigzag: -1 is 1, 2 is 4, -64 is 127, 64 is 128 (two bytes).
        Variant v;
        for (int32_t value : {-1, 2, -64, 64}) v.add_value_int32(value);
        cases.push_back({"int list", v, Bytes({0x2A, 0x05, 0x01, 0x04, 0x7F, 0x80, 0x01})});
    }
    {
        Variant v;
        v.add_value_int64(INT64_MIN);
        cases.push_back({"64-bit minimum", v,
                         Bytes({0x32, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})});
    }
    {
        Variant v;
        v.add_value_bytes(std::string("\xFF\x00", 2));
        cases.push_back({"byte string", v, Bytes({0x42, 0x02, 0xFF, 0x00})});
    }
    {
        // Every field, in the order of the numbers.
        Variant v;
        v.set_name("n");
        v.set_is_enforced(true);
        v.add_value_string("s");
        v.add_value_bool(true);
        v.add_value_int32(1);
        v.add_value_int64(1);
        v.add_value_double(0.0);
        v.add_value_bytes("b");
        cases.push_back(
            {"all fields", v, Bytes({0x0A, 0x01, 0x6E, 0x10, 0x01, 0x1A, 0x01, 0x73, 0x22, 0x01,
                                     0x01, 0x2A, 0x01, 0x02, 0x32, 0x01, 0x02, 0x3A, 0x08, 0x00,
                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x42, 0x01, 0x62})});
    }
    cases.push_back({"empty", Variant(), ""});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Serialized(c.entry);
        EXPECT_EQ(Hex(bytes), Hex(c.bytes));
        Variant parsed;
        ASSERT_TRUE(parsed.ParseFromString(bytes));
        EXPECT_EQ(Hex(Serialized(parsed)), Hex(c.bytes));
    }
}

TEST(StatisticsSettingsMessageTest, ReportWireForms) {
    struct Case {
        const char* what;
        SettingsStatistics report;
        std::string bytes;
    };
    std::vector<Case> cases;
    {
        SettingsStatistics report;
        report.set_reason(SettingsStatistics::Reason_Changed);
        cases.push_back({"reason 2", report, Bytes({0x18, 0x02})});
    }
    {
        // Core data, then the entries in the order appended, then the reason.
        SettingsStatistics report;
        report.mutable_generic_information()->set_corvane_id(1);
        Variant* first = report.add_settings();
        first->set_name("B");
        first->add_value_bool(true);
        Variant* second = report.add_settings();
        second->set_name("A");
        report.set_reason(SettingsStatistics::Reason_Initial);
        cases.push_back({"core data, two entries, reason 1", report,
                         Bytes({0x0A, 0x02, 0x08, 0x01, 0x12, 0x06, 0x0A, 0x01, 0x42, 0x22, 0x01, 0x01, 0x12,
                                0x03, 0x0A, 0x01, 0x41, 0x18, 0x01})});
    }
    {
        // An entry with nothing in it is still written, with length 0.
        SettingsStatistics report;
        report.add_settings();
        cases.push_back({"empty entry", report, Bytes({0x12, 0x00})});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Serialized(c.report);
        EXPECT_EQ(Hex(bytes), Hex(c.bytes));
        SettingsStatistics parsed;
        ASSERT_TRUE(parsed.ParseFromString(bytes));
        EXPECT_EQ(Hex(Serialized(parsed)), Hex(c.bytes));
    }
}

TEST(StatisticsSettingsMessageTest, ParsingAcceptsPackedAndUnpackedLists) {
    struct Case {
        const char* what;
        std::string input;
        std::vector<int32_t> int32s;
        std::vector<bool> bools;
        std::vector<int64_t> int64s;
        std::vector<double> doubles;
    };
    const std::vector<Case> cases = {
        {"unpacked int 28 02", Bytes({0x28, 0x02}), {1}, {}, {}, {}},
        {"unpacked then packed ints append",
         Bytes({0x28, 0x02, 0x2A, 0x02, 0x03, 0x04}),
         {1, -2, 2},
         {},
         {},
         {}},
        {"unpacked bools", Bytes({0x20, 0x01, 0x20, 0x00}), {}, {true, false}, {}, {}},
        {"unpacked 64-bit", Bytes({0x30, 0x03}), {}, {}, {-2}, {}},
        {"unpacked double", Bytes({0x39, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F}), {}, {}, {}, {1.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Variant parsed;
        ASSERT_TRUE(parsed.ParseFromString(c.input));
        EXPECT_EQ(std::vector<int32_t>(parsed.value_int32().begin(), parsed.value_int32().end()), c.int32s);
        EXPECT_EQ(std::vector<bool>(parsed.value_bool().begin(), parsed.value_bool().end()), c.bools);
        EXPECT_EQ(std::vector<int64_t>(parsed.value_int64().begin(), parsed.value_int64().end()), c.int64s);
        EXPECT_EQ(std::vector<double>(parsed.value_double().begin(), parsed.value_double().end()), c.doubles);
    }
}

TEST(StatisticsSettingsMessageTest, TextFieldsMustBeUtf8BytesNeedNot) {
    struct Case {
        const char* what;
        std::string input;
        bool parses;
    };
    const std::vector<Case> cases = {
        {"name FF FE", Bytes({0x0A, 0x02, 0xFF, 0xFE}), false},
        {"text value FF FE", Bytes({0x1A, 0x02, 0xFF, 0xFE}), false},
        {"byte value FF FE", Bytes({0x42, 0x02, 0xFF, 0xFE}), true},
        {"name in UTF-8", Bytes({0x0A, 0x02, 0xC3, 0xA4}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Variant parsed;
        EXPECT_EQ(parsed.ParseFromString(c.input), c.parses);
    }
    // Inside a report, a bad entry fails the whole report.
    SettingsStatistics report;
    EXPECT_FALSE(report.ParseFromString(Bytes({0x12, 0x04, 0x0A, 0x02, 0xFF, 0xFE, 0x18, 0x01})));
}

TEST(StatisticsSettingsMessageTest, TypeNamesAndReasons) {
    EXPECT_EQ(SettingsStatistics().GetTypeName(), "statisticsevents.fl.common.SettingsStatistics");
    EXPECT_EQ(Variant().GetTypeName(), "statisticsevents.fl.common.SettingsStatistics.Variant");
    EXPECT_EQ(static_cast<int>(SettingsStatistics::Reason_Undefined), 0);
    EXPECT_EQ(static_cast<int>(SettingsStatistics::Reason_Initial), 1);
    EXPECT_EQ(static_cast<int>(SettingsStatistics::Reason_Changed), 2);
    for (int number = -1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(SettingsStatistics::Reason_IsValid(number), number >= 0 && number <= 2);
    }
}

TEST(StatisticsSettingsMessageTest, MergeAppendsListsAndTakesSetScalars) {
    Variant target;
    target.set_name("keep");
    target.set_is_enforced(true);
    target.add_value_int32(1);

    Variant source;
    source.add_value_int32(2);
    source.add_value_string("x");
    target.MergeFrom(source);
    // An empty name and a false enforced flag do not overwrite.
    EXPECT_EQ(target.name(), "keep");
    EXPECT_TRUE(target.is_enforced());
    EXPECT_EQ(target.value_int32_size(), 2);
    EXPECT_EQ(target.value_int32(1), 2);
    EXPECT_EQ(target.value_string_size(), 1);

    source.set_name("new");
    target.MergeFrom(source);
    EXPECT_EQ(target.name(), "new");
    EXPECT_EQ(target.value_int32_size(), 3);

    SettingsStatistics report;
    report.set_reason(SettingsStatistics::Reason_Changed);
    SettingsStatistics other;
    *other.add_settings() = target;
    report.MergeFrom(other);
    EXPECT_EQ(report.settings_size(), 1);
    EXPECT_EQ(report.reason(), SettingsStatistics::Reason_Changed);
}

}  // namespace
