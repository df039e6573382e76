#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/Connection/UdpHolePunching.pb.h"
#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"

namespace {

using statisticsevents::fl::common::connection::HolepunchingData;
using statisticsevents::fl::common::connection::UdpHolePunching;
using statisticswire::FromHex;
using statisticswire::SerializedHex;

// Both classes are lite and live in the one sub-package of the connection messages.
static_assert(std::is_base_of_v<google::protobuf::MessageLite, UdpHolePunching>);
static_assert(!std::is_base_of_v<google::protobuf::Message, UdpHolePunching>);
static_assert(std::is_base_of_v<google::protobuf::MessageLite, HolepunchingData>);
static_assert(!std::is_base_of_v<google::protobuf::Message, HolepunchingData>);
static_assert(
    std::is_same_v<std::remove_cvref_t<decltype(UdpHolePunching().ipv4_attempt())>, HolepunchingData>);

// The states the hole puncher sets by name.
static_assert(HolepunchingData::STATE_NONE == 0);
static_assert(HolepunchingData::STATE_EXCEPTION == 3);
static_assert(HolepunchingData::STATE_UDP_REQUEST_REFUSED == 5);
static_assert(HolepunchingData::STATE_SHUT_DOWN == 6);
static_assert(HolepunchingData::STATE_SEND_RECEIVE_POSSIBLE == 7);
static_assert(UdpHolePunching::IP_VERSION_NONE == 0);
static_assert(UdpHolePunching::IP_VERSION_4 == 1);
static_assert(UdpHolePunching::IP_VERSION_6 == 2);

TEST(StatisticsUdpHolePunchingTest, ClassesLiveInTheConnectionPackage) {
    EXPECT_EQ(UdpHolePunching().GetTypeName(), "statisticsevents.fl.common.connection.UdpHolePunching");
    EXPECT_EQ(HolepunchingData().GetTypeName(), "statisticsevents.fl.common.connection.HolepunchingData");
}

struct RecordCase {
    const char* name;
    std::function<void(HolepunchingData&)> fill;
    const char* wire;
};

TEST(StatisticsUdpHolePunchingTest, EachRecordFieldHasItsNumberAndEncoding) {
    const std::vector<RecordCase> cases = {
        {"name_resolved", [](HolepunchingData& m) { m.set_name_resolved(true); }, "08 01"},
        {"name_resolution_error", [](HolepunchingData& m) { m.set_name_resolution_error(11001); },
         "10 F9 55"},
        {"pings_sent", [](HolepunchingData& m) { m.set_pings_sent(3); }, "18 03"},
        {"own_ports",
         [](HolepunchingData& m) {
             m.add_own_ports(5938);
             m.add_own_ports(5939);
         },
         "22 04 B2 2E B3 2E"},
        {"ping_responses_received", [](HolepunchingData& m) { m.set_ping_responses_received(2); }, "28 02"},
        {"partner_ports", [](HolepunchingData& m) { m.add_partner_ports(40000); }, "32 03 C0 B8 02"},
        {"punches_sent", [](HolepunchingData& m) { m.set_punches_sent(4); }, "38 04"},
        {"public_punches_received", [](HolepunchingData& m) { m.set_public_punches_received(2); }, "40 02"},
        {"partner_port", [](HolepunchingData& m) { m.set_partner_port(5939); }, "48 B3 2E"},
        {"udp_port", [](HolepunchingData& m) { m.set_udp_port(65535); }, "50 FF FF 03"},
        {"partner_address_private", [](HolepunchingData& m) { m.set_partner_address_private(true); },
         "58 01"},
        {"state", [](HolepunchingData& m) { m.set_state(HolepunchingData::STATE_SHUT_DOWN); }, "60 06"},
        {"public_punch_ports",
         [](HolepunchingData& m) {
             // One public sender punching twice: its port once per counted punch.
             m.add_public_punch_ports(5939);
             m.add_public_punch_ports(5939);
         },
         "6A 04 B3 2E B3 2E"},
        {"final_state", [](HolepunchingData& m) { m.set_final_state("SendPossible"); },
         "72 0C 53 65 6E 64 50 6F 73 73 69 62 6C 65"},
        {"is_ipv6", [](HolepunchingData& m) { m.set_is_ipv6(true); }, "78 01"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        HolepunchingData record;
        c.fill(record);
        EXPECT_EQ(SerializedHex(record), c.wire);
    }
}

struct PortListCase {
    const char* name;
    const char* wire;
    std::function<std::vector<unsigned>(const HolepunchingData&)> read;
    std::vector<unsigned> expected;
};

TEST(StatisticsUdpHolePunchingTest, PortListsAcceptUnpackedEntries) {
    auto own = [](const HolepunchingData& m) {
        return std::vector<unsigned>(m.own_ports().begin(), m.own_ports().end());
    };
    auto partner = [](const HolepunchingData& m) {
        return std::vector<unsigned>(m.partner_ports().begin(), m.partner_ports().end());
    };
    auto punch = [](const HolepunchingData& m) {
        return std::vector<unsigned>(m.public_punch_ports().begin(), m.public_punch_ports().end());
    };
    const std::vector<PortListCase> cases = {
        {"own_ports unpacked", "20 B2 2E", own, {5938}},
        {"own_ports packed then unpacked", "22 02 01 02 20 03", own, {1, 2, 3}},
        {"partner_ports unpacked", "30 05 30 00", partner, {5, 0}},
        {"public_punch_ports unpacked", "68 B3 2E", punch, {5939}},
    };
    for (const PortListCase& c : cases) {
        SCOPED_TRACE(c.name);
        HolepunchingData record;
        ASSERT_TRUE(record.ParseFromString(FromHex(c.wire)));
        EXPECT_EQ(c.read(record), c.expected);
    }
}

TEST(StatisticsUdpHolePunchingTest, FinalStateMustBeUtf8) {
    HolepunchingData record;
    EXPECT_FALSE(record.ParseFromString(FromHex("72 02 FF FE")));

    ASSERT_TRUE(record.ParseFromString(FromHex("72 0F 52 65 63 65 69 76 65 50 6F 73 73 69 62 6C 65")));
    EXPECT_EQ(record.final_state(), "ReceivePossible");
}

TEST(StatisticsUdpHolePunchingTest, StatePredicateAcceptsZeroToSevenOnly) {
    for (int value = -2; value <= 9; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(HolepunchingData::HolepunchingState_IsValid(value), value >= 0 && value <= 7);
    }
}

TEST(StatisticsUdpHolePunchingTest, UndeclaredStateIsKeptAndWrittenBack) {
    HolepunchingData record;
    ASSERT_TRUE(record.ParseFromString(FromHex("60 09")));
    EXPECT_EQ(static_cast<int>(record.state()), 9);
    EXPECT_EQ(SerializedHex(record), "60 09");
}

struct MessageCase {
    const char* name;
    std::function<void(UdpHolePunching&)> fill;
    const char* wire;
};

TEST(StatisticsUdpHolePunchingTest, EachMessageFieldHasItsNumberAndEncoding) {
    const std::vector<MessageCase> cases = {
        {"generic_information",
         [](UdpHolePunching& m) { m.mutable_generic_information()->set_corvane_id(1); }, "0A 02 08 01"},
        {"prepare_switch_received", [](UdpHolePunching& m) { m.set_prepare_switch_received(true); }, "10 01"},
        {"aux_flag", [](UdpHolePunching& m) { m.set_aux_flag(true); }, "18 01"},
        {"action_id", [](UdpHolePunching& m) { m.set_action_id(300); }, "20 AC 02"},
        {"passive_user_id", [](UdpHolePunching& m) { m.set_passive_user_id(5); }, "28 05"},
        {"connection_mode", [](UdpHolePunching& m) { m.set_connection_mode("VPN"); }, "32 03 56 50 4E"},
        {"ipv4_attempt",
         [](UdpHolePunching& m) { m.mutable_ipv4_attempt()->set_state(HolepunchingData::STATE_SHUT_DOWN); },
         "3A 02 60 06"},
        {"ipv6_attempt", [](UdpHolePunching& m) { m.mutable_ipv6_attempt()->set_is_ipv6(true); },
         "42 02 78 01"},
        {"connection_established", [](UdpHolePunching& m) { m.set_connection_established(true); }, "48 01"},
        {"connection_ip_version",
         [](UdpHolePunching& m) { m.set_connection_ip_version(UdpHolePunching::IP_VERSION_6); }, "50 02"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        UdpHolePunching message;
        c.fill(message);
        EXPECT_EQ(SerializedHex(message), c.wire);
    }
}

TEST(StatisticsUdpHolePunchingTest, OnlyTheAttemptsThatRanAreWritten) {
    // An IPv4-only producer copies one record; an empty record is still written, with length 0.
    UdpHolePunching ipv4Only;
    ipv4Only.mutable_ipv4_attempt();
    EXPECT_TRUE(ipv4Only.has_ipv4_attempt());
    EXPECT_FALSE(ipv4Only.has_ipv6_attempt());
    EXPECT_EQ(SerializedHex(ipv4Only), "3A 00");

    // UDP to the router runs no hole puncher: neither field 7 nor 8.
    UdpHolePunching router;
    router.set_connection_mode("Unknown");
    router.set_connection_established(true);
    router.set_connection_ip_version(UdpHolePunching::IP_VERSION_4);
    EXPECT_EQ(SerializedHex(router), "32 07 55 6E 6B 6E 6F 77 6E 48 01 50 01");
    // Reading an absent record yields the defaults without creating it.
    EXPECT_EQ(router.ipv4_attempt().state(), HolepunchingData::STATE_NONE);
    EXPECT_FALSE(router.has_ipv4_attempt());
}

TEST(StatisticsUdpHolePunchingTest, EmptyConnectionModeIsNotWritten) {
    // A session player session names its mode with the empty string.
    UdpHolePunching message;
    message.set_connection_mode("");
    message.set_action_id(7);
    EXPECT_EQ(SerializedHex(message), "20 07");
}

}  // namespace
