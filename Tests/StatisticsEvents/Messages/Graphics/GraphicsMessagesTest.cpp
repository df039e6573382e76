#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/GraphicsStatistics.pb.h"
#include "StatisticsEvents/FL/Common/ImageRenderingStatistics.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"

namespace {

using statisticswire::FromHex;
using statisticswire::ToHex;

using statisticsevents::fl::common::GraphicsStatistics;
using statisticsevents::fl::common::GraphicsStatistics_GraphicAdapterInformation;
using statisticsevents::fl::common::GraphicsStatistics_MonitorInformation;
using statisticsevents::fl::common::ImageRenderingStatistics;
using statisticsevents::fl::common::ImageRenderingStatistics_Dimension;

std::string Wire(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return ToHex(out);
}

// Nested messages are classes named after the outer message; both files are lite.
static_assert(std::is_base_of_v<google::protobuf::MessageLite, GraphicsStatistics_MonitorInformation>);
static_assert(std::is_base_of_v<google::protobuf::MessageLite, GraphicsStatistics_GraphicAdapterInformation>);
static_assert(std::is_base_of_v<google::protobuf::MessageLite, ImageRenderingStatistics_Dimension>);
static_assert(!std::is_base_of_v<google::protobuf::Message, GraphicsStatistics>);
static_assert(!std::is_base_of_v<google::protobuf::Message, ImageRenderingStatistics>);
static_assert(std::is_same_v<GraphicsStatistics::MonitorInformation, GraphicsStatistics_MonitorInformation>);
static_assert(std::is_same_v<ImageRenderingStatistics::Dimension, ImageRenderingStatistics_Dimension>);

TEST(StatisticsGraphicsMessagesTest, TypeNamesFollowThePackage) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {GraphicsStatistics().GetTypeName(), "statisticsevents.fl.common.GraphicsStatistics"},
        {GraphicsStatistics_MonitorInformation().GetTypeName(),
         "statisticsevents.fl.common.GraphicsStatistics.MonitorInformation"},
        {GraphicsStatistics_GraphicAdapterInformation().GetTypeName(),
         "statisticsevents.fl.common.GraphicsStatistics.GraphicAdapterInformation"},
        {ImageRenderingStatistics().GetTypeName(), "statisticsevents.fl.common.ImageRenderingStatistics"},
        {ImageRenderingStatistics_Dimension().GetTypeName(),
         "statisticsevents.fl.common.ImageRenderingStatistics.Dimension"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(StatisticsGraphicsMessagesTest, MonitorDpiIsWrittenWhenNotZero) {
    struct Case {
        const char* name;
        float dpi;
        const char* wire;
    };
    const std::vector<Case> cases = {
        {"zero", 0.0F, ""},
        {"96", 96.0F, "25 00 00 C0 42"},
        {"narrowed from a double", static_cast<float>(108.79999999999), "25 9A 99 D9 42"},
        // The installed library writes -0.0 (its bits are not zero) and a NaN (unequal to zero).
        {"negative zero", -0.0F, "25 00 00 00 80"},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), "25 00 00 C0 7F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsStatistics_MonitorInformation monitor;
        monitor.set_physical_dpi(c.dpi);
        EXPECT_EQ(Wire(monitor), c.wire);
    }
}

TEST(StatisticsGraphicsMessagesTest, MonitorFieldsInNumberOrder) {
    GraphicsStatistics_MonitorInformation monitor;
    monitor.set_physical_dpi(96.0F);
    monitor.set_bits_per_pixel(32);
    monitor.set_height(1080);
    monitor.set_width(1920);
    EXPECT_EQ(Wire(monitor), "08 80 0F 10 B8 08 18 20 25 00 00 C0 42");

    GraphicsStatistics_MonitorInformation parsed;
    ASSERT_TRUE(parsed.ParseFromString(FromHex("08 80 0F 10 B8 08 18 20 25 00 00 C0 42")));
    EXPECT_EQ(parsed.width(), 1920U);
    EXPECT_EQ(parsed.height(), 1080U);
    EXPECT_EQ(parsed.bits_per_pixel(), 32U);
    EXPECT_EQ(parsed.physical_dpi(), 96.0F);
}

TEST(StatisticsGraphicsMessagesTest, AdapterAsTheClientFillsItHasNoFlag) {
    // Description and the four PCI ids; adapter_flag stays false, so field 6 (tag 30) never appears.
    GraphicsStatistics_GraphicAdapterInformation adapter;
    adapter.set_description("GPU");
    adapter.set_vendor_id(0x10DE);
    adapter.set_device_id(0x1C82);
    adapter.set_subsystem_id(0x11BF);
    adapter.set_revision_id(0xA1);
    EXPECT_EQ(Wire(adapter), "0A 03 47 50 55 10 DE 21 18 82 39 20 BF 23 28 A1 01");

    // Ids read as 0 (property missing) and an empty description leave nothing on the wire.
    EXPECT_EQ(Wire(GraphicsStatistics_GraphicAdapterInformation()), "");

    // Read from outside, the flag is kept and written back.
    GraphicsStatistics_GraphicAdapterInformation parsed;
    ASSERT_TRUE(parsed.ParseFromString(FromHex("30 01")));
    EXPECT_TRUE(parsed.adapter_flag());
    EXPECT_EQ(Wire(parsed), "30 01");
}

TEST(StatisticsGraphicsMessagesTest, GraphicsWithMonitorsOrAdaptersOnly) {
    GraphicsStatistics monitorsOnly;
    monitorsOnly.add_monitors()->set_width(800);
    monitorsOnly.add_monitors()->set_height(600);
    monitorsOnly.mutable_generic_information()->set_corvane_id(3);
    EXPECT_EQ(Wire(monitorsOnly), "0A 03 08 A0 06 0A 03 10 D8 04 1A 02 08 03");
    EXPECT_EQ(monitorsOnly.graphic_adapters_size(), 0);

    GraphicsStatistics adaptersOnly;
    adaptersOnly.add_graphic_adapters()->set_vendor_id(0x8086);
    EXPECT_EQ(Wire(adaptersOnly), "12 04 10 86 81 02");

    // A monitor whose fields are all zero still takes an element of the list.
    GraphicsStatistics emptyMonitor;
    emptyMonitor.add_monitors();
    EXPECT_EQ(Wire(emptyMonitor), "0A 00");

    GraphicsStatistics parsed;
    ASSERT_TRUE(
        parsed.ParseFromString(FromHex("0A 03 08 A0 06 0A 03 10 D8 04 12 04 10 86 81 02 1A 02 08 03")));
    ASSERT_EQ(parsed.monitors_size(), 2);
    EXPECT_EQ(parsed.monitors(0).width(), 800U);
    EXPECT_EQ(parsed.monitors(1).height(), 600U);
    ASSERT_EQ(parsed.graphic_adapters_size(), 1);
    EXPECT_EQ(parsed.graphic_adapters(0).vendor_id(), 0x8086U);
    EXPECT_EQ(parsed.generic_information().corvane_id(), 3U);
}

TEST(StatisticsGraphicsMessagesTest, AdapterDescriptionThatIsNotUtf8FailsTheParse) {
    GraphicsStatistics message;
    EXPECT_FALSE(message.ParseFromString(FromHex("12 04 0A 02 FF FE")));
    EXPECT_TRUE(message.ParseFromString(FromHex("12 04 0A 02 C3 A4")));
    EXPECT_EQ(message.graphic_adapters(0).description(), "\xC3\xA4");
}

TEST(StatisticsRenderingMessagesTest, EveryFieldHasItsNumber) {
    struct Case {
        const char* field;
        std::function<void(ImageRenderingStatistics&)> set;
        const char* wire;
    };
    const auto size = [](ImageRenderingStatistics_Dimension* dimension) {
        dimension->set_width(2);
        dimension->set_height(1);
    };
    const std::vector<Case> cases = {
        {"generic_information", [](auto& m) { m.mutable_generic_information()->set_corvane_id(1); },
         "0A 02 08 01"},
        {"session_information", [](auto& m) { m.mutable_session_information()->set_session_id(5); },
         "12 02 08 05"},
        {"connection_mode",
         [](auto& m) { m.set_connection_mode(ImageRenderingStatistics::ConnectionMode_Meeting); }, "18 09"},
        {"remote_scaled_dimension", [&](auto& m) { size(m.mutable_remote_scaled_dimension()); },
         "22 04 08 02 10 01"},
        {"remote_original_dimension", [&](auto& m) { size(m.mutable_remote_original_dimension()); },
         "2A 04 08 02 10 01"},
        {"first_reported_dimension", [&](auto& m) { size(m.mutable_first_reported_dimension()); },
         "32 04 08 02 10 01"},
        {"monitor_dimensions", [&](auto& m) { size(m.add_monitor_dimensions()); }, "3A 04 08 02 10 01"},
        {"second_reported_dimension", [&](auto& m) { size(m.mutable_second_reported_dimension()); },
         "42 04 08 02 10 01"},
        {"reported_flag", [](auto& m) { m.set_reported_flag(ImageRenderingStatistics::ReportedFlag_Set); },
         "48 01"},
        {"reported_mode",
         [](auto& m) { m.set_reported_mode(ImageRenderingStatistics::ReportedMode_Report3); }, "50 03"},
        {"reported_kinds",
         [](auto& m) { m.add_reported_kinds(ImageRenderingStatistics::ReportedKind_Report8); }, "5A 01 07"},
        // Zero values are not written: mode 0 stands for an out-of-range report.
        {"reported_mode 0",
         [](auto& m) { m.set_reported_mode(ImageRenderingStatistics::ReportedMode_NoneOrOther); }, ""},
        {"reported_flag 0",
         [](auto& m) { m.set_reported_flag(ImageRenderingStatistics::ReportedFlag_NotSet); }, ""},
        // A created size whose fields are zero is still written, with length 0.
        {"empty scaled size", [](auto& m) { m.mutable_remote_scaled_dimension(); }, "22 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ImageRenderingStatistics message;
        c.set(message);
        EXPECT_EQ(Wire(message), c.wire);
        ImageRenderingStatistics parsed;
        ASSERT_TRUE(parsed.ParseFromString(FromHex(c.wire)));
        EXPECT_EQ(Wire(parsed), c.wire);
    }
}

TEST(StatisticsRenderingMessagesTest, ReportedKindsArePackedAndAcceptUnpackedInput) {
    ImageRenderingStatistics message;
    message.add_reported_kinds(ImageRenderingStatistics::ReportedKind_Report4);
    message.add_reported_kinds(ImageRenderingStatistics::ReportedKind_Report5OrOther);
    EXPECT_EQ(Wire(message), "5A 02 03 04");

    // One unpacked element appends to the list read so far; the list is written packed again.
    ASSERT_TRUE(message.MergeFromString(FromHex("58 03")));
    ASSERT_EQ(message.reported_kinds_size(), 3);
    EXPECT_EQ(message.reported_kinds(2), ImageRenderingStatistics::ReportedKind_Report4);
    EXPECT_EQ(Wire(message), "5A 03 03 04 03");

    // Mixed packed and unpacked input in one parse keeps the order of the bytes.
    ImageRenderingStatistics parsed;
    ASSERT_TRUE(parsed.ParseFromString(FromHex("58 07 5A 02 00 04 58 03")));
    EXPECT_EQ(Wire(parsed), "5A 04 07 00 04 03");
}

TEST(StatisticsRenderingMessagesTest, UndeclaredEnumNumbersAreKept) {
    // Open enums: a number outside the declared values is kept and written back (sign-extended).
    ImageRenderingStatistics parsed;
    ASSERT_TRUE(parsed.ParseFromString(FromHex("18 21 50 07 5A 0B 09 FF FF FF FF FF FF FF FF FF 01")));
    EXPECT_EQ(parsed.connection_mode(), 33);
    EXPECT_EQ(parsed.reported_mode(), 7);
    ASSERT_EQ(parsed.reported_kinds_size(), 2);
    EXPECT_EQ(parsed.reported_kinds(0), 9);
    EXPECT_EQ(parsed.reported_kinds(1), -1);
    EXPECT_EQ(Wire(parsed), "18 21 50 07 5A 0B 09 FF FF FF FF FF FF FF FF FF 01");
}

TEST(StatisticsRenderingMessagesTest, EnumPredicatesAcceptTheDeclaredValues) {
    struct Case {
        const char* name;
        std::function<bool(int)> isValid;
        std::function<bool(int)> expected;
    };
    const std::vector<Case> cases = {
        {"ConnectionMode", ImageRenderingStatistics::ConnectionMode_IsValid,
         [](int v) { return v >= 0 && v <= 40 && v != 20 && v != 33; }},
        {"ReportedFlag", ImageRenderingStatistics::ReportedFlag_IsValid,
         [](int v) { return v == 0 || v == 1; }},
        {"ReportedMode", ImageRenderingStatistics::ReportedMode_IsValid,
         [](int v) { return v >= 0 && v <= 3; }},
        {"ReportedKind", ImageRenderingStatistics::ReportedKind_IsValid,
         [](int v) { return v >= 0 && v <= 7; }},
    };
    for (const Case& c : cases) {
        for (int value = -1; value <= 41; ++value) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(value));
            EXPECT_EQ(c.isValid(value), c.expected(value));
        }
    }
}

TEST(StatisticsRenderingMessagesTest, WholeEventInNumberOrder) {
    // Filled in the order the producer does it: mode first, sizes, reports, then at the end the monitors
    // and the two core-data fields.
    ImageRenderingStatistics message;
    message.set_connection_mode(ImageRenderingStatistics::ConnectionMode_RemoteControl);
    message.mutable_remote_scaled_dimension()->set_width(640);
    message.mutable_remote_scaled_dimension()->set_height(480);
    message.add_reported_kinds(ImageRenderingStatistics::ReportedKind_Report1);
    message.set_reported_flag(ImageRenderingStatistics::ReportedFlag_Set);
    ImageRenderingStatistics_Dimension* monitor = message.add_monitor_dimensions();
    monitor->set_width(1024);
    monitor->set_height(768);
    message.mutable_session_information()->set_session_id(2);
    message.mutable_generic_information();
    EXPECT_EQ(Wire(message),
              "0A 00 12 02 08 02 18 01 22 06 08 80 05 10 E0 03 3A 06 08 80 08 10 80 06 48 01 5A 01 00");

    message.Clear();
    EXPECT_EQ(Wire(message), "");
    EXPECT_FALSE(message.has_remote_scaled_dimension());
    EXPECT_EQ(message.remote_scaled_dimension().width(), 0U);
}

}  // namespace
