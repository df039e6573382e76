#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsEvents/FL/Common/WormholeSelection.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"
#include "StatisticsEvents/Options.pb.h"

namespace {

using statisticsevents::fl::common::WormholeSelection;
using statisticswire::SerializedHex;

// The one connection message with the full runtime: descriptor, reflection and options exist.
static_assert(std::is_base_of_v<google::protobuf::Message, WormholeSelection>);

template <typename Repeated>
std::vector<std::string> Strings(const Repeated& values) {
    return std::vector<std::string>(values.begin(), values.end());
}

TEST(StatisticsWormholeSelectionTest, IsFoundInTheGeneratedPool) {
    const google::protobuf::Descriptor* descriptor =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
            "statisticsevents.fl.common.WormholeSelection");
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor, WormholeSelection::descriptor());
    EXPECT_EQ(descriptor->file()->name(), "StatisticsEvents/FL/Common/WormholeSelection.proto");
}

TEST(StatisticsWormholeSelectionTest, MessageOptionsNameTheEvent) {
    const google::protobuf::MessageOptions& options = WormholeSelection::descriptor()->options();
    ASSERT_TRUE(options.HasExtension(flOptions));
    const FlMessageOptions& values = options.GetExtension(flOptions);
    EXPECT_EQ(Strings(values.identifiers()), std::vector<std::string>({"FL-NET-WH-SEL"}));
    EXPECT_EQ(Strings(values.labels()), std::vector<std::string>({"wormhole", "logging", "meeting"}));
    ASSERT_EQ(values.usage_type_size(), 1);
    EXPECT_EQ(values.usage_type(0), FlMessageOptions::MONITORING);
    EXPECT_FALSE(values.import_only());
    // A sendable message names one owner and one product.
    EXPECT_EQ(Strings(values.owner()), std::vector<std::string>({"network"}));
    ASSERT_EQ(values.product_size(), 1);
    EXPECT_EQ(values.product(0), FlMessageOptions::MEETING);
}

TEST(StatisticsWormholeSelectionTest, OnlyTheIdentifierFieldsCarryFieldOptions) {
    struct Expected {
        const char* field;
        int number;
        bool annotated;
        FlFieldOptions::IdField kind;
    };
    const std::vector<Expected> fields = {
        {"generic_information", 1, false, FlFieldOptions::OTHER_ID},
        {"action_id", 2, true, FlFieldOptions::CONNECTION_ID},
        {"meeting_guid", 3, true, FlFieldOptions::NON_PERSONAL_ID},
        {"target", 4, false, FlFieldOptions::OTHER_ID},
        {"rtt_mean", 5, false, FlFieldOptions::OTHER_ID},
        {"rtt_median", 6, false, FlFieldOptions::OTHER_ID},
        {"loss_outgoing", 7, false, FlFieldOptions::OTHER_ID},
        {"loss_incoming", 8, false, FlFieldOptions::OTHER_ID},
        {"jitter_outgoing", 9, false, FlFieldOptions::OTHER_ID},
        {"jitter_incoming", 10, false, FlFieldOptions::OTHER_ID},
        {"score", 11, false, FlFieldOptions::OTHER_ID},
        {"switched", 12, false, FlFieldOptions::OTHER_ID},
    };
    const google::protobuf::Descriptor* descriptor = WormholeSelection::descriptor();
    EXPECT_EQ(descriptor->field_count(), static_cast<int>(fields.size()));
    for (const Expected& expected : fields) {
        SCOPED_TRACE(expected.field);
        const google::protobuf::FieldDescriptor* field = descriptor->FindFieldByName(expected.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->number(), expected.number);
        EXPECT_FALSE(field->is_repeated());
        EXPECT_EQ(field->options().HasExtension(fieldOptions), expected.annotated);
        if (expected.annotated) {
            EXPECT_EQ(field->options().GetExtension(fieldOptions).identifier(), expected.kind);
        }
    }
}

struct FieldCase {
    const char* name;
    std::function<void(WormholeSelection&)> fill;
    const char* wire;
};

TEST(StatisticsWormholeSelectionTest, EachFieldHasItsNumberAndEncoding) {
    const std::vector<FieldCase> cases = {
        {"generic_information",
         [](WormholeSelection& m) { m.mutable_generic_information()->set_corvane_id(1); }, "0A 02 08 01"},
        {"action_id", [](WormholeSelection& m) { m.set_action_id(7); }, "10 07"},
        {"meeting_guid", [](WormholeSelection& m) { m.set_meeting_guid("g"); }, "1A 01 67"},
        {"target", [](WormholeSelection& m) { m.set_target("t"); }, "22 01 74"},
        {"rtt_mean", [](WormholeSelection& m) { m.set_rtt_mean(5); }, "28 05"},
        {"rtt_median", [](WormholeSelection& m) { m.set_rtt_median(6); }, "30 06"},
        {"loss_outgoing", [](WormholeSelection& m) { m.set_loss_outgoing(1.5f); }, "3D 00 00 C0 3F"},
        {"loss_incoming", [](WormholeSelection& m) { m.set_loss_incoming(1.5f); }, "45 00 00 C0 3F"},
        {"jitter_outgoing", [](WormholeSelection& m) { m.set_jitter_outgoing(2); }, "48 02"},
        {"jitter_incoming", [](WormholeSelection& m) { m.set_jitter_incoming(3); }, "50 03"},
        {"score", [](WormholeSelection& m) { m.set_score(2.0f); }, "5D 00 00 00 40"},
        {"switched", [](WormholeSelection& m) { m.set_switched(true); }, "60 01"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        WormholeSelection message;
        c.fill(message);
        EXPECT_EQ(SerializedHex(message), c.wire);
    }
}

TEST(StatisticsWormholeSelectionTest, FloatsAreWrittenUnlessPositiveZero) {
    struct Case {
        const char* name;
        float value;
        const char* score;
        const char* lossOutgoing;
    };
    // The installed library decides by the bit pattern: NaN and -0.0 are written, +0.0 is not.
    const std::vector<Case> cases = {
        {"NaN", std::numeric_limits<float>::quiet_NaN(), "5D 00 00 C0 7F", "3D 00 00 C0 7F"},
        {"+0.0", 0.0f, "", ""},
        {"-0.0", -0.0f, "5D 00 00 00 80", "3D 00 00 00 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WormholeSelection score;
        score.set_score(c.value);
        EXPECT_EQ(SerializedHex(score), c.score);
        WormholeSelection loss;
        loss.set_loss_outgoing(c.value);
        EXPECT_EQ(SerializedHex(loss), c.lossOutgoing);
    }
}

TEST(StatisticsWormholeSelectionTest, ServerNotSwitchedToLeavesSwitchedOut) {
    WormholeSelection message;
    message.set_target("b");
    message.set_score(std::numeric_limits<float>::quiet_NaN());
    message.set_switched(false);
    EXPECT_EQ(SerializedHex(message), "22 01 62 5D 00 00 C0 7F");
}

TEST(StatisticsWormholeSelectionTest, ReflectionReadsWhatTheAccessorsSet) {
    WormholeSelection message;
    message.set_meeting_guid("m-1");
    message.set_switched(true);
    const google::protobuf::Reflection* reflection = message.GetReflection();
    const google::protobuf::Descriptor* descriptor = message.GetDescriptor();
    EXPECT_EQ(reflection->GetString(message, descriptor->FindFieldByName("meeting_guid")), "m-1");
    EXPECT_TRUE(reflection->GetBool(message, descriptor->FindFieldByName("switched")));
    EXPECT_FALSE(reflection->HasField(message, descriptor->FindFieldByName("generic_information")));
}

}  // namespace
