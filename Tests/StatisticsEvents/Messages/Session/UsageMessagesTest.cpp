#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "Core/StatisticsEvents/FL/Common/MessageLayerDialogBoxes.pb.h"
#include "StatisticsEvents/FL/Common/BehavioralAnalyticsData.pb.h"
#include "StatisticsEvents/Options.pb.h"

namespace {

using flstatisticsevents::MessageLayerDialogBoxes;
using flstatisticsevents::MessageLayerDialogBoxes_Button;
using statisticsevents::fl::common::BehavioralAnalyticsData;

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
        if (!out.empty()) {
            out += ' ';
        }
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

static_assert(std::is_base_of_v<google::protobuf::Message, BehavioralAnalyticsData>);
// The dialog record is lite: no descriptor, its type name is plain text.
static_assert(!std::is_base_of_v<google::protobuf::Message, MessageLayerDialogBoxes>);
static_assert(!std::is_base_of_v<google::protobuf::Message, MessageLayerDialogBoxes_Button>);

TEST(StatisticsBehavioralAnalyticsTest, WireForms) {
    struct Case {
        const char* name;
        void (*fill)(BehavioralAnalyticsData&);
        std::string wire;
    };
    const std::vector<Case> cases = {
        {"protocol_version alone", [](BehavioralAnalyticsData& m) { m.set_protocol_version("1"); },
         Bytes({0x0A, 0x01, 0x31})},
        {"event_type 0 and non_interaction false are not written",
         [](BehavioralAnalyticsData& m) {
             m.set_event_type(BehavioralAnalyticsData::None);
             m.set_non_interaction(false);
             m.set_event_duration(0);
         },
         ""},
        {"event_type and non_interaction set",
         [](BehavioralAnalyticsData& m) {
             m.set_event_type(BehavioralAnalyticsData::Timing);
             m.set_non_interaction(true);
         },
         Bytes({0x60, 0x03, 0x68, 0x01})},
        {"field 15 still takes a one-byte key, 16 two bytes",
         [](BehavioralAnalyticsData& m) {
             m.set_event_category("c");
             m.set_event_action("a");
         },
         Bytes({0x7A, 0x01, 'c', 0x82, 0x01, 0x01, 'a'})},
        {"identifiers of the account and device",
         [](BehavioralAnalyticsData& m) {
             m.set_device_id(77);
             m.set_account_id(1);
         },
         Bytes({0xC8, 0x01, 0x4D, 0xD0, 0x01, 0x01})},
        {"licence features are packed as field 28",
         [](BehavioralAnalyticsData& m) {
             m.add_license_features(BehavioralAnalyticsData::LICENSE_FEATURE_NONE);
             m.add_license_features(BehavioralAnalyticsData::LICENSE_FEATURE_95);
         },
         Bytes({0xE2, 0x01, 0x02, 0x00, 0x5F})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BehavioralAnalyticsData message;
        c.fill(message);
        EXPECT_EQ(Hex(Serialized(message)), Hex(c.wire));
    }
}

TEST(StatisticsBehavioralAnalyticsTest, ParsingChecksStringsAndKeepsOpenEnums) {
    struct Case {
        const char* name;
        std::string wire;
        bool parses;
    };
    const std::vector<Case> cases = {
        {"non-UTF-8 category", Bytes({0x7A, 0x02, 0xFF, 0xFE}), false},
        {"non-UTF-8 client_id", Bytes({0x22, 0x01, 0x80}), false},
        {"UTF-8 category", Bytes({0x7A, 0x02, 0xC3, 0xA4}), true},
        {"undeclared event type", Bytes({0x60, 0x09}), true},
        {"licence feature 31, not declared", Bytes({0xE2, 0x01, 0x01, 0x1F}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BehavioralAnalyticsData parsed;
        EXPECT_EQ(parsed.ParseFromString(c.wire), c.parses);
        if (c.parses) {
            // Open enums keep any number and write it back unchanged.
            EXPECT_EQ(Hex(Serialized(parsed)), Hex(c.wire));
        }
    }
    EXPECT_FALSE(BehavioralAnalyticsData::LicenseFeature_IsValid(31));
    EXPECT_TRUE(BehavioralAnalyticsData::LicenseFeature_IsValid(30));
    EXPECT_TRUE(BehavioralAnalyticsData::LicenseFeature_IsValid(32));
    EXPECT_FALSE(BehavioralAnalyticsData::LicenseFeature_IsValid(96));
}

TEST(StatisticsBehavioralAnalyticsTest, DescriptorAndOptions) {
    const google::protobuf::Descriptor* descriptor = BehavioralAnalyticsData::descriptor();
    EXPECT_EQ(descriptor->full_name(), "statisticsevents.fl.common.BehavioralAnalyticsData");
    EXPECT_EQ(descriptor->FindFieldByNumber(14), nullptr);

    const FlMessageOptions& options = descriptor->options().GetExtension(flOptions);
    ASSERT_EQ(options.identifiers_size(), 1);
    EXPECT_EQ(options.identifiers(0), "FL-ALL-BA-STAT");
    EXPECT_EQ(std::vector<std::string>(options.labels().begin(), options.labels().end()),
              (std::vector<std::string>{"behavioral_analytics", "ga", "amplitude"}));
    ASSERT_EQ(options.usage_type_size(), 1);
    EXPECT_EQ(options.usage_type(0), FlMessageOptions::USAGE_BEHAVIOUR);
    EXPECT_FALSE(options.import_only());

    struct FieldCase {
        const char* name;
        bool hasIdentifier;
        FlFieldOptions::IdField identifier;
    };
    const std::vector<FieldCase> fields = {
        {"client_id", true, FlFieldOptions::OTHER_ID},
        {"user_id", true, FlFieldOptions::OTHER_ID},
        {"geo_id", true, FlFieldOptions::OTHER_ID},
        {"experiment_id", true, FlFieldOptions::OTHER_ID},
        {"device_id", true, FlFieldOptions::DEVICE_ID},
        {"account_id", true, FlFieldOptions::ACCOUNT_ID},
        {"protocol_version", false, FlFieldOptions::OTHER_ID},
        {"event_duration", false, FlFieldOptions::OTHER_ID},
    };
    for (const FieldCase& c : fields) {
        SCOPED_TRACE(c.name);
        const google::protobuf::FieldDescriptor* field = descriptor->FindFieldByName(c.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->options().HasExtension(fieldOptions), c.hasIdentifier);
        if (c.hasIdentifier) {
            EXPECT_EQ(field->options().GetExtension(fieldOptions).identifier(), c.identifier);
        }
    }
    EXPECT_TRUE(descriptor->FindFieldByName("license_features")->is_packed());
}

TEST(StatisticsMessageLayerDialogTest, TypeNames) {
    EXPECT_EQ(MessageLayerDialogBoxes().GetTypeName(), "flstatisticsevents.MessageLayerDialogBoxes");
    EXPECT_EQ(MessageLayerDialogBoxes_Button().GetTypeName(),
              "flstatisticsevents.MessageLayerDialogBoxes.Button");
}

TEST(StatisticsMessageLayerDialogTest, SetFieldsAreWrittenWhateverTheirValue) {
    struct Case {
        const char* name;
        void (*fill)(MessageLayerDialogBoxes&);
        std::string wire;
    };
    const std::vector<Case> cases = {
        {"nothing set", [](MessageLayerDialogBoxes&) {}, ""},
        {"a button_id set to 0", [](MessageLayerDialogBoxes& m) { m.add_buttons()->set_button_id(0); },
         Bytes({0x22, 0x02, 0x08, 0x00})},
        {"an empty text is still written", [](MessageLayerDialogBoxes& m) { m.set_shown_at(""); },
         Bytes({0x1A, 0x00})},
        {"a button's action 0",
         [](MessageLayerDialogBoxes& m) {
             m.add_buttons()->set_action(MessageLayerDialogBoxes_Button::BUTTON_ACTION_KIND_0);
         },
         Bytes({0x22, 0x02, 0x10, 0x00})},
        {"session 0 gives an empty session record",
         [](MessageLayerDialogBoxes& m) { m.mutable_session_information()->set_session_id(0); },
         Bytes({0x32, 0x00})},
        {"one length-delimited field per button, in order",
         [](MessageLayerDialogBoxes& m) {
             m.set_message_id(flstatisticsevents::MESSAGE_ID_BUILTIN_46);
             MessageLayerDialogBoxes_Button* first = m.add_buttons();
             first->set_button_id(1);
             first->set_action(MessageLayerDialogBoxes_Button::BUTTON_ACTION_KIND_4);
             first->set_text("Ok");
             first->set_action_parameter("x");
             m.add_buttons()->set_button_id(2);
             m.set_dialog_value(flstatisticsevents::DIALOG_VALUE_5);
         },
         Bytes({0x10, 0x2E, 0x22, 0x0B, 0x08, 0x01, 0x10, 0x04, 0x1A, 0x02, 'O',
                'k',  0x22, 0x01, 'x',  0x22, 0x02, 0x08, 0x02, 0x38, 0x05})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageLayerDialogBoxes message;
        c.fill(message);
        EXPECT_EQ(Hex(Serialized(message)), Hex(c.wire));
    }
}

TEST(StatisticsMessageLayerDialogTest, UndeclaredEnumNumbersTravelAsUnknownFields) {
    struct Case {
        const char* name;
        std::string wire;
        bool (*unset)(const MessageLayerDialogBoxes&);
        std::string unknown;  // what the message (or, for a button, the button) keeps as unknown
    };
    const std::vector<Case> cases = {
        {"message_id 7", Bytes({0x10, 0x07}),
         [](const MessageLayerDialogBoxes& m) { return !m.has_message_id(); }, Bytes({0x10, 0x07})},
        {"dialog_value 0", Bytes({0x38, 0x00}),
         [](const MessageLayerDialogBoxes& m) { return !m.has_dialog_value(); }, Bytes({0x38, 0x00})},
        {"dialog_value 6", Bytes({0x38, 0x06}),
         [](const MessageLayerDialogBoxes& m) { return !m.has_dialog_value(); }, Bytes({0x38, 0x06})},
        {"a button's action 10", Bytes({0x22, 0x04, 0x08, 0x03, 0x10, 0x0A}),
         [](const MessageLayerDialogBoxes& m) {
             return m.buttons_size() == 1 && !m.buttons(0).has_action() && m.buttons(0).has_button_id();
         },
         Bytes({0x10, 0x0A})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageLayerDialogBoxes parsed;
        ASSERT_TRUE(parsed.ParseFromString(c.wire));
        EXPECT_TRUE(c.unset(parsed));
        const std::string& unknown =
            parsed.buttons_size() > 0 ? parsed.buttons(0).unknown_fields() : parsed.unknown_fields();
        EXPECT_EQ(Hex(unknown), Hex(c.unknown));
        // Written back, the number is not lost.
        EXPECT_EQ(Hex(Serialized(parsed)), Hex(c.wire));
    }

    MessageLayerDialogBoxes declared;
    ASSERT_TRUE(declared.ParseFromString(Bytes({0x10, 0x04, 0x38, 0x01})));
    EXPECT_EQ(declared.message_id(), flstatisticsevents::MESSAGE_ID_BUILTIN_4);
    EXPECT_EQ(declared.dialog_value(), flstatisticsevents::DIALOG_VALUE_1);
    EXPECT_TRUE(declared.unknown_fields().empty());
}

TEST(StatisticsMessageLayerDialogTest, EnumPredicates) {
    struct Case {
        const char* predicate;
        bool (*isValid)(int);
        std::vector<int> accepts;
        std::vector<int> refuses;
    };
    const std::vector<Case> cases = {
        {"MessageId",
         flstatisticsevents::MessageId_IsValid,
         {4, 5, 6, 14, 34, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57},
         {0, 1, 3, 7, 13, 15, 33, 35, 45, 58}},
        {"ButtonAction",
         MessageLayerDialogBoxes_Button::ButtonAction_IsValid,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {-1, 10}},
        {"DialogValue", flstatisticsevents::DialogValue_IsValid, {1, 2, 3, 4, 5}, {0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.predicate);
        for (int value : c.accepts) {
            EXPECT_TRUE(c.isValid(value)) << value;
        }
        for (int value : c.refuses) {
            EXPECT_FALSE(c.isValid(value)) << value;
        }
    }
}

TEST(StatisticsMessageLayerDialogTest, StringsAreNotCheckedForUtf8) {
    MessageLayerDialogBoxes parsed;
    ASSERT_TRUE(parsed.ParseFromString(Bytes({0x22, 0x04, 0x1A, 0x02, 0xFF, 0xFE})));
    ASSERT_EQ(parsed.buttons_size(), 1);
    EXPECT_EQ(parsed.buttons(0).text(), Bytes({0xFF, 0xFE}));
}

}  // namespace
