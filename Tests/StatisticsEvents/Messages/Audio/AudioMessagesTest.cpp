#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/AudioEndpointPairUsage.pb.h"
#include "StatisticsEvents/FL/Common/VoIPReceiverStatistic.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"

namespace {

using statisticswire::FromHex;
using statisticswire::ToHex;

using statisticsevents::fl::common::AudioEndpointPairUsage;
using statisticsevents::fl::common::VoIPReceiverStatistic;

std::string Wire(const google::protobuf::MessageLite& message) {
    std::string out;
    EXPECT_TRUE(message.SerializeToString(&out));
    return ToHex(out);
}

// Both audio files are generated for the lite runtime.
static_assert(std::is_base_of_v<google::protobuf::MessageLite, AudioEndpointPairUsage>);
static_assert(!std::is_base_of_v<google::protobuf::Message, AudioEndpointPairUsage>);
static_assert(!std::is_base_of_v<google::protobuf::Message, VoIPReceiverStatistic>);

TEST(StatisticsAudioMessagesTest, TypeNamesFollowThePackage) {
    EXPECT_EQ(AudioEndpointPairUsage().GetTypeName(), "statisticsevents.fl.common.AudioEndpointPairUsage");
    EXPECT_EQ(VoIPReceiverStatistic().GetTypeName(), "statisticsevents.fl.common.VoIPReceiverStatistic");
}

TEST(StatisticsAudioMessagesTest, EveryEndpointPairFieldHasItsNumber) {
    // Each field set alone: its tag shows the number and wire type, so a shifted or retyped field is seen.
    struct Case {
        const char* field;
        std::function<void(AudioEndpointPairUsage&)> set;
        const char* wire;
    };
    const std::vector<Case> cases = {
        {"generic_information", [](auto& m) { m.mutable_generic_information()->set_corvane_id(1); },
         "0A 02 08 01"},
        {"session_information", [](auto& m) { m.mutable_session_information()->set_session_id(5); },
         "12 02 08 05"},
        {"capturing_system_name_physical_device_model",
         [](auto& m) { m.set_capturing_system_name_physical_device_model("a"); }, "1A 01 61"},
        {"capturing_system_idstring_physical_device_model",
         [](auto& m) { m.set_capturing_system_idstring_physical_device_model("a"); }, "22 01 61"},
        {"capturing_system_name_endpoint_category",
         [](auto& m) { m.set_capturing_system_name_endpoint_category("a"); }, "2A 01 61"},
        {"capturing_system_idstring_endpoint_category",
         [](auto& m) { m.set_capturing_system_idstring_endpoint_category("a"); }, "32 01 61"},
        {"capturing_usb_vendorid", [](auto& m) { m.set_capturing_usb_vendorid("a"); }, "3A 01 61"},
        {"capturing_usb_productid", [](auto& m) { m.set_capturing_usb_productid("a"); }, "42 01 61"},
        {"capturing_pci_vendorid", [](auto& m) { m.set_capturing_pci_vendorid("a"); }, "4A 01 61"},
        {"capturing_pci_deviceid", [](auto& m) { m.set_capturing_pci_deviceid("a"); }, "52 01 61"},
        {"capturing_pci_subsysid", [](auto& m) { m.set_capturing_pci_subsysid("a"); }, "5A 01 61"},
        {"capturing_bus_type", [](auto& m) { m.set_capturing_bus_type(AudioEndpointPairUsage::BusType_USB); },
         "60 01"},
        {"rendering_system_name_physical_device_model",
         [](auto& m) { m.set_rendering_system_name_physical_device_model("a"); }, "6A 01 61"},
        {"rendering_system_idstring_physical_device_model",
         [](auto& m) { m.set_rendering_system_idstring_physical_device_model("a"); }, "72 01 61"},
        {"rendering_system_name_endpoint_category",
         [](auto& m) { m.set_rendering_system_name_endpoint_category("a"); }, "7A 01 61"},
        {"rendering_system_idstring_endpoint_category",
         [](auto& m) { m.set_rendering_system_idstring_endpoint_category("a"); }, "82 01 01 61"},
        {"rendering_usb_vendorid", [](auto& m) { m.set_rendering_usb_vendorid("a"); }, "8A 01 01 61"},
        {"rendering_usb_productid", [](auto& m) { m.set_rendering_usb_productid("a"); }, "92 01 01 61"},
        {"rendering_pci_vendorid", [](auto& m) { m.set_rendering_pci_vendorid("a"); }, "9A 01 01 61"},
        {"rendering_pci_deviceid", [](auto& m) { m.set_rendering_pci_deviceid("a"); }, "A2 01 01 61"},
        {"rendering_pci_subsysid", [](auto& m) { m.set_rendering_pci_subsysid("a"); }, "AA 01 01 61"},
        {"rendering_bus_type",
         [](auto& m) { m.set_rendering_bus_type(AudioEndpointPairUsage::BusType_Bluetooth); }, "B0 01 03"},
        {"is_on_one_device", [](auto& m) { m.set_is_on_one_device(true); }, "B8 01 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        AudioEndpointPairUsage message;
        c.set(message);
        EXPECT_EQ(Wire(message), c.wire);
        AudioEndpointPairUsage parsed;
        ASSERT_TRUE(parsed.ParseFromString(FromHex(c.wire)));
        EXPECT_EQ(Wire(parsed), c.wire);
    }
}

TEST(StatisticsAudioMessagesTest, EndpointsWithoutBusCarryTheStringFieldsAlone) {
    // Two endpoints whose id strings match no bus pattern: names and id strings only, both bus types
    // Unknown (0, not written), no id fields, and the category strings empty as on this platform.
    AudioEndpointPairUsage message;
    message.set_capturing_system_name_physical_device_model("Mic");
    message.set_capturing_system_idstring_physical_device_model("m1");
    message.set_capturing_bus_type(AudioEndpointPairUsage::BusType_Unknown);
    message.set_rendering_system_name_physical_device_model("Spk");
    message.set_rendering_system_idstring_physical_device_model("s1");
    message.set_rendering_bus_type(AudioEndpointPairUsage::BusType_Unknown);
    message.set_is_on_one_device(false);
    EXPECT_EQ(Wire(message), "1A 03 4D 69 63 22 02 6D 31 6A 03 53 70 6B 72 02 73 31");
}

TEST(StatisticsAudioMessagesTest, BusTypesAreSignExtendedEnums) {
    struct Case {
        bool rendering;
        int value;
        const char* wire;
    };
    const std::vector<Case> cases = {
        {false, AudioEndpointPairUsage::BusType_PCI, "60 02"},
        {false, -1, "60 FF FF FF FF FF FF FF FF FF 01"},
        {true, -1, "B0 01 FF FF FF FF FF FF FF FF FF 01"},
        // An undeclared number is kept as the field's value (open enum) and written back unchanged.
        {true, 7, "B0 01 07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rendering ? "rendering " : "capturing ") + std::to_string(c.value));
        AudioEndpointPairUsage message;
        const auto value = static_cast<AudioEndpointPairUsage::BusType>(c.value);
        c.rendering ? message.set_rendering_bus_type(value) : message.set_capturing_bus_type(value);
        EXPECT_EQ(Wire(message), c.wire);

        AudioEndpointPairUsage parsed;
        ASSERT_TRUE(parsed.ParseFromString(FromHex(c.wire)));
        EXPECT_EQ(c.rendering ? parsed.rendering_bus_type() : parsed.capturing_bus_type(), c.value);
    }
}

TEST(StatisticsAudioMessagesTest, BusTypePredicateAcceptsTheFourKinds) {
    for (int value = -1; value <= 4; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(AudioEndpointPairUsage::BusType_IsValid(value), value >= 0 && value <= 3);
    }
}

TEST(StatisticsAudioMessagesTest, StringFieldThatIsNotUtf8FailsTheParse) {
    // Tags of fields 3, 7, 11, 14 and 21: the check covers both endpoints' strings.
    for (const char* tag : {"1A", "3A", "5A", "72", "AA 01"}) {
        SCOPED_TRACE(tag);
        AudioEndpointPairUsage message;
        EXPECT_FALSE(message.ParseFromString(FromHex(std::string(tag) + " 02 FF FE")));
        // The same field with UTF-8 text parses.
        EXPECT_TRUE(message.ParseFromString(FromHex(std::string(tag) + " 02 C3 A4")));
    }
}

TEST(StatisticsAudioMessagesTest, ReceiverOfSilentSessionCarriesOnlyCoreData) {
    // Session 0, nobody sent voice: the counts stay 0 and are not written; the session core data is
    // present but empty.
    VoIPReceiverStatistic message;
    message.mutable_generic_information()->set_corvane_id(7);
    message.mutable_session_information()->set_session_id(0);
    message.set_control_stream_subscribed_count(0);
    message.set_init_command_received_count(0);
    message.set_data_received_count(0);
    EXPECT_EQ(Wire(message), "0A 02 08 07 12 00");
}

TEST(StatisticsAudioMessagesTest, ReceiverCountsArePlainVarints) {
    struct Case {
        const char* field;
        std::function<void(VoIPReceiverStatistic&, uint32_t)> set;
        uint32_t value;
        const char* wire;
    };
    const std::vector<Case> cases = {
        {"control_stream_subscribed_count",
         [](auto& m, uint32_t v) { m.set_control_stream_subscribed_count(v); }, 2, "18 02"},
        {"init_command_received_count", [](auto& m, uint32_t v) { m.set_init_command_received_count(v); },
         300, "20 AC 02"},
        // Unsigned: the largest count takes five bytes, never the ten of a negative number.
        {"data_received_count", [](auto& m, uint32_t v) { m.set_data_received_count(v); }, 0xFFFFFFFFu,
         "28 FF FF FF FF 0F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        VoIPReceiverStatistic message;
        c.set(message, c.value);
        EXPECT_EQ(Wire(message), c.wire);
        VoIPReceiverStatistic parsed;
        ASSERT_TRUE(parsed.ParseFromString(FromHex(c.wire)));
        EXPECT_EQ(Wire(parsed), c.wire);
    }
}

TEST(StatisticsAudioMessagesTest, ReceiverFieldsAreWrittenInNumberOrder) {
    VoIPReceiverStatistic message;
    message.set_data_received_count(1);
    message.set_init_command_received_count(2);
    message.set_control_stream_subscribed_count(3);
    message.mutable_session_information()->set_session_id(9);
    message.mutable_generic_information();
    EXPECT_EQ(Wire(message), "0A 00 12 02 08 09 18 03 20 02 28 01");

    message.Clear();
    EXPECT_EQ(Wire(message), "");
    EXPECT_FALSE(message.has_session_information());
}

}  // namespace
