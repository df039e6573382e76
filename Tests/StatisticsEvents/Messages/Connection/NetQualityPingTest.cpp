#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsEvents/FL/Common/NetQualityPing.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"

namespace {

using statisticsevents::fl::common::NetQualityPing;
using statisticswire::FromHex;
using statisticswire::SerializedHex;

static_assert(std::is_base_of_v<google::protobuf::MessageLite, NetQualityPing>);
static_assert(!std::is_base_of_v<google::protobuf::Message, NetQualityPing>);
static_assert(NetQualityPing::ADDRESS_FAMILY_IPV4 == 0);
static_assert(NetQualityPing::ADDRESS_FAMILY_IPV6 == 1);

TEST(StatisticsNetQualityPingTest, TypeNameFollowsThePackage) {
    EXPECT_EQ(NetQualityPing().GetTypeName(), "statisticsevents.fl.common.NetQualityPing");
}

TEST(StatisticsNetQualityPingTest, FailedMeasurementCarriesOnlyItsFirstFourFields) {
    NetQualityPing message;
    message.set_target("t");
    message.set_address_family(NetQualityPing::ADDRESS_FAMILY_IPV6);
    message.set_action_id(7);
    message.mutable_generic_information()->set_corvane_id(1);
    EXPECT_EQ(SerializedHex(message), "0A 02 08 01 10 07 1A 01 74 20 01");
}

TEST(StatisticsNetQualityPingTest, Ipv4IsTheZeroFamilyAndNotWritten) {
    NetQualityPing message;
    message.set_action_id(7);
    message.set_address_family(NetQualityPing::ADDRESS_FAMILY_IPV4);
    EXPECT_EQ(SerializedHex(message), "10 07");
}

struct FieldCase {
    const char* name;
    std::function<void(NetQualityPing&)> fill;
    const char* wire;
};

TEST(StatisticsNetQualityPingTest, MeasurementValuesHaveTheirNumbersAndEncodings) {
    const std::vector<FieldCase> cases = {
        {"action_id", [](NetQualityPing& m) { m.set_action_id(0xFFFFFFFFu); }, "10 FF FF FF FF 0F"},
        {"rtt_mean", [](NetQualityPing& m) { m.set_rtt_mean(5); }, "28 05"},
        {"rtt_median", [](NetQualityPing& m) { m.set_rtt_median(300); }, "30 AC 02"},
        {"loss_outgoing", [](NetQualityPing& m) { m.set_loss_outgoing(1.5f); }, "3D 00 00 C0 3F"},
        {"loss_incoming", [](NetQualityPing& m) { m.set_loss_incoming(100.0f); }, "45 00 00 C8 42"},
        {"jitter_outgoing", [](NetQualityPing& m) { m.set_jitter_outgoing(2); }, "48 02"},
        {"jitter_incoming", [](NetQualityPing& m) { m.set_jitter_incoming(3); }, "50 03"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        NetQualityPing message;
        c.fill(message);
        EXPECT_EQ(SerializedHex(message), c.wire);
    }
}

struct FloatCase {
    const char* name;
    float value;
    const char* outgoing;
    const char* incoming;
};

TEST(StatisticsNetQualityPingTest, LossesAreWrittenUnlessPositiveZero) {
    // The installed library decides by the bit pattern: NaN and -0.0 are written, +0.0 is not.
    const std::vector<FloatCase> cases = {
        {"NaN", std::numeric_limits<float>::quiet_NaN(), "3D 00 00 C0 7F", "45 00 00 C0 7F"},
        {"+0.0", 0.0f, "", ""},
        {"-0.0", -0.0f, "3D 00 00 00 80", "45 00 00 00 80"},
        {"narrowed double", static_cast<float>(12.5), "3D 00 00 48 41", "45 00 00 48 41"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.name);
        NetQualityPing outgoing;
        outgoing.set_loss_outgoing(c.value);
        EXPECT_EQ(SerializedHex(outgoing), c.outgoing);
        NetQualityPing incoming;
        incoming.set_loss_incoming(c.value);
        EXPECT_EQ(SerializedHex(incoming), c.incoming);
    }
}

TEST(StatisticsNetQualityPingTest, TargetMustBeUtf8) {
    NetQualityPing message;
    EXPECT_FALSE(message.ParseFromString(FromHex("1A 02 FF FE")));
    ASSERT_TRUE(message.ParseFromString(FromHex("1A 03 E2 82 AC")));
    EXPECT_EQ(message.target(), "\xE2\x82\xAC");
}

}  // namespace
