#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/AccessControls.pb.h"
#include "StatisticsEvents/FL/Common/FlSessionCoreData.pb.h"
#include "StatisticsEvents/FL/Common/SessionStatistics.pb.h"
#include "StatisticsEvents/Options.pb.h"

namespace {

using statisticsevents::fl::common::AccessControls;
using statisticsevents::fl::common::FlSessionCoreData;
using statisticsevents::fl::common::SessionStatistics;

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

// The session statistics and the access controls carry descriptors and options; the session core data
// embedded in per-session events is lite and has none.
static_assert(std::is_base_of_v<google::protobuf::Message, SessionStatistics>);
static_assert(std::is_base_of_v<google::protobuf::Message, AccessControls>);
static_assert(!std::is_base_of_v<google::protobuf::Message, FlSessionCoreData>);
static_assert(std::is_base_of_v<google::protobuf::MessageLite, FlSessionCoreData>);

TEST(StatisticsSessionStatisticsTest, WireFormsOfSingleFields) {
    struct Case {
        const char* name;
        void (*fill)(SessionStatistics&);
        std::string wire;
    };
    const std::vector<Case> cases = {
        {"nothing set", [](SessionStatistics&) {}, ""},
        {"only action_id 7", [](SessionStatistics& m) { m.set_action_id(7); }, Bytes({0x08, 0x07})},
        {"os_version 4096 takes a two-byte varint",
         [](SessionStatistics& m) { m.set_os_version(SessionStatistics::OSVersion_OSX); },
         Bytes({0x58, 0x80, 0x20})},
        {"zero values are not written",
         [](SessionStatistics& m) {
             m.set_action_id(0);
             m.set_use_udp(false);
             m.set_fl_language("");
             m.set_band_width(0);
             m.set_end_session_reason(SessionStatistics::Reason_Invalid);
         },
         ""},
        {"band_width -1 takes ten bytes after its two-byte key",
         [](SessionStatistics& m) { m.set_band_width(-1); },
         Bytes({0xE0, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
        {"fields go out in the order of their numbers",
         [](SessionStatistics& m) {
             m.set_use_udp(true);      // 106
             m.set_corvane_id(2);      // 2
             m.set_fl_language("de");  // 8
             m.set_action_id(1);       // 1
         },
         Bytes({0x08, 0x01, 0x10, 0x02, 0x42, 0x02, 'd', 'e', 0xD0, 0x06, 0x01})},
        {"an access-control record created inside is written empty as field 131",
         [](SessionStatistics& m) { m.mutable_access_controls_outgoing(); }, Bytes({0x9A, 0x08, 0x00})},
        {"incoming access controls are field 132",
         [](SessionStatistics& m) {
             m.mutable_access_controls_incoming()->set_execute_scripts(AccessControls::Denied);
         },
         Bytes({0xA2, 0x08, 0x02, 0x70, 0x02})},
        {"an empty common core data is written as field 129",
         [](SessionStatistics& m) { m.mutable_generic_information(); }, Bytes({0x8A, 0x08, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionStatistics message;
        c.fill(message);
        EXPECT_EQ(Hex(Serialized(message)), Hex(c.wire));
    }
}

TEST(StatisticsSessionStatisticsTest, ConcurrentSessionIdsArePackedAndParsedEitherWay) {
    SessionStatistics message;
    message.add_concurrent_incoming_session_ids(-1);
    message.add_concurrent_incoming_session_ids(3);
    message.add_concurrent_outgoing_session_ids(300);
    const std::string packed = Bytes({0xAA, 0x08, 0x0B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0x01, 0x03, 0xB2, 0x08, 0x02, 0xAC, 0x02});
    EXPECT_EQ(Hex(Serialized(message)), Hex(packed));

    struct Case {
        const char* name;
        std::string wire;
    };
    const std::vector<Case> inputs = {
        {"packed", packed},
        {"one value at a time", Bytes({0xA8, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                                       0xA8, 0x08, 0x03, 0xB0, 0x08, 0xAC, 0x02})},
        {"a packed run then a single value",
         Bytes({0xAA, 0x08, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                0xFF, 0xFF, 0x01, 0xA8, 0x08, 0x03, 0xB0, 0x08, 0xAC, 0x02})},
    };
    for (const Case& c : inputs) {
        SCOPED_TRACE(c.name);
        SessionStatistics parsed;
        ASSERT_TRUE(parsed.ParseFromString(c.wire));
        EXPECT_EQ(std::vector<int64_t>(parsed.concurrent_incoming_session_ids().begin(),
                                       parsed.concurrent_incoming_session_ids().end()),
                  (std::vector<int64_t>{-1, 3}));
        EXPECT_EQ(std::vector<int64_t>(parsed.concurrent_outgoing_session_ids().begin(),
                                       parsed.concurrent_outgoing_session_ids().end()),
                  (std::vector<int64_t>{300}));
        // Whatever form came in, the same packed form goes out.
        EXPECT_EQ(Hex(Serialized(parsed)), Hex(packed));
    }
}

TEST(StatisticsSessionStatisticsTest, SessionInstanceMergesIntoACopyOfTheProcessInstance) {
    SessionStatistics process;
    process.set_corvane_id(5);
    process.set_use_udp(true);
    process.add_concurrent_incoming_session_ids(1);
    process.mutable_access_controls_outgoing()->set_allow_vpn(AccessControls::Denied);

    SessionStatistics session;
    session.set_action_id(9);
    session.set_use_udp(false);
    session.add_concurrent_incoming_session_ids(2);
    session.mutable_access_controls_outgoing()->set_share_my_files(AccessControls::AfterConfirmation);

    SessionStatistics merged;
    merged.CopyFrom(process);
    merged.MergeFrom(session);

    EXPECT_EQ(merged.corvane_id(), 5U);
    EXPECT_EQ(merged.action_id(), 9U);
    EXPECT_TRUE(merged.use_udp());  // the session's false is no value and does not win
    EXPECT_EQ(std::vector<int64_t>(merged.concurrent_incoming_session_ids().begin(),
                                   merged.concurrent_incoming_session_ids().end()),
              (std::vector<int64_t>{1, 2}));
    // Sub-messages merge field by field.
    EXPECT_EQ(merged.access_controls_outgoing().allow_vpn(), AccessControls::Denied);
    EXPECT_EQ(merged.access_controls_outgoing().share_my_files(), AccessControls::AfterConfirmation);
    // The process instance is left as it was for the next session.
    EXPECT_EQ(process.action_id(), 0U);
    EXPECT_EQ(process.concurrent_incoming_session_ids_size(), 1);

    // A non-zero session value wins over the process value.
    SessionStatistics overriding;
    overriding.set_corvane_id(6);
    merged.MergeFrom(overriding);
    EXPECT_EQ(merged.corvane_id(), 6U);
}

TEST(StatisticsSessionStatisticsTest, ValidityPredicates) {
    struct Case {
        const char* predicate;
        bool (*isValid)(int);
        std::vector<int> accepts;
        std::vector<int> refuses;
    };
    const std::vector<Case> cases = {
        {"OSVersionType",
         SessionStatistics::OSVersionType_IsValid,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 255, 4096, 8192, 32768},
         {-1, 20, 254, 256, 4095, 4097, 8191, 16384, 32767, 32769, 65536}},
        {"SessionModeType",
         SessionStatistics::SessionModeType_IsValid,
         {0, 1, 5, 6, 7, 8, 9, 10},
         {-1, 2, 3, 4, 11}},
        {"CarrierConnectionType",
         SessionStatistics::CarrierConnectionType_IsValid,
         {0, 1, 2, 3, 4, 7, 8},
         {-1, 5, 6, 9}},
        {"ModuleType",
         SessionStatistics::ModuleType_IsValid,
         {0,  1,  2,  3,  4,  5,  6,  9,  10, 11, 12, 13, 14, 16, 17, 20,
          21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36},
         {-1, 7, 8, 15, 18, 19, 37}},
        {"EndSessionReasonType",
         SessionStatistics::EndSessionReasonType_IsValid,
         {0, 1, 2, 10, 17, 18, 19, 20, 33},
         {-1, 34}},
        {"ProxyType", SessionStatistics::ProxyType_IsValid, {0, 1, 2, 3, 4}, {-1, 5}},
        {"PasswordStrengthType", SessionStatistics::PasswordStrengthType_IsValid, {0, 1, 2, 3, 4}, {5}},
        {"QualityModeType", SessionStatistics::QualityModeType_IsValid, {0, 1, 2, 3, 4}, {5}},
        {"ClientScalingType", SessionStatistics::ClientScalingType_IsValid, {0, 1, 2, 3}, {4}},
        {"UAWizzardType", SessionStatistics::UAWizzardType_IsValid, {0, 1, 9, 17, 18}, {19}},
        {"PrefMode", SessionStatistics::PrefMode_IsValid, {0, 1, 2, 3, 4}, {5}},
        {"OSTypeType", SessionStatistics::OSTypeType_IsValid, {0, 1, 2, 3, 8}, {9}},
        {"UdpToRouterStatusType", SessionStatistics::UdpToRouterStatusType_IsValid, {0, 1, 2}, {3}},
        {"ScamBlockerResultType", SessionStatistics::ScamBlockerResultType_IsValid, {0, 1, 2}, {3}},
        {"RCAccessControlType", SessionStatistics::RCAccessControlType_IsValid, {0, 5, 10}, {11}},
        {"AccessControls.Type", AccessControls::Type_IsValid, {0, 1, 9, 10}, {-1, 11}},
        {"AccessControls.Access", AccessControls::Access_IsValid, {0, 1, 2}, {-1, 3}},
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

TEST(StatisticsSessionStatisticsTest, NamedValuesKeepTheirNumbers) {
    // Values that the network core and the backend share by number.
    EXPECT_EQ(SessionStatistics::OsOSX, 2);
    EXPECT_EQ(SessionStatistics::OSVersion_Linux, 32768);
    EXPECT_EQ(SessionStatistics::OSVersion_UnknownVersion, 255);
    EXPECT_EQ(SessionStatistics::CM_PORT443, 8);
    EXPECT_EQ(SessionStatistics::Reason_AuthenticationTimeout, 33);
    EXPECT_EQ(SessionStatistics::Reason_ParticipantNotGracefullyRemoved, 19);
    EXPECT_EQ(SessionStatistics::Meeting, 9);
    EXPECT_EQ(SessionStatistics::UAWizzardTypes_CreateAccountInsiderBuilds, 18);
    EXPECT_EQ(SessionStatistics::SBR_Timeout, 2);
    EXPECT_EQ(SessionStatistics::Type_DenyAccess, 10);
    EXPECT_EQ(AccessControls::Type_VPNConfirmAll, 8);
}

TEST(StatisticsSessionStatisticsTest, FieldLayoutAndOptions) {
    const google::protobuf::Descriptor* descriptor = SessionStatistics::descriptor();
    EXPECT_EQ(descriptor->full_name(), "statisticsevents.fl.common.SessionStatistics");
    EXPECT_EQ(descriptor->file()->name(), "StatisticsEvents/FL/Common/SessionStatistics.proto");

    const FlMessageOptions& options = descriptor->options().GetExtension(flOptions);
    EXPECT_FALSE(options.import_only());
    ASSERT_EQ(options.identifiers_size(), 1);
    EXPECT_EQ(options.identifiers(0), "FL-NET-SESS-STAT");
    ASSERT_EQ(options.labels_size(), 1);
    EXPECT_EQ(options.labels(0), "session");
    ASSERT_EQ(options.usage_type_size(), 2);
    EXPECT_EQ(options.usage_type(0), FlMessageOptions::USAGE_BEHAVIOUR);
    EXPECT_EQ(options.usage_type(1), FlMessageOptions::SECURITY);
    EXPECT_EQ(options.owner_size(), 1);
    EXPECT_EQ(options.product_size(), 1);

    const FlMessageOptions& accessOptions = AccessControls::descriptor()->options().GetExtension(flOptions);
    EXPECT_TRUE(accessOptions.import_only());
    EXPECT_EQ(accessOptions.identifiers_size(), 0);

    struct FieldCase {
        int number;
        const char* name;
        google::protobuf::FieldDescriptor::Type type;
        bool repeated;
        bool hasIdentifier;
        FlFieldOptions::IdField identifier;
    };
    using FD = google::protobuf::FieldDescriptor;
    const std::vector<FieldCase> fields = {
        {1, "action_id", FD::TYPE_UINT64, false, true, FlFieldOptions::CONNECTION_ID},
        {2, "corvane_id", FD::TYPE_UINT64, false, true, FlFieldOptions::DEVICE_ID},
        {6, "module", FD::TYPE_ENUM, false, false, FlFieldOptions::OTHER_ID},
        {8, "fl_language", FD::TYPE_STRING, false, false, FlFieldOptions::OTHER_ID},
        {11, "os_version", FD::TYPE_ENUM, false, false, FlFieldOptions::OTHER_ID},
        {21, "mimimize_to_tray", FD::TYPE_BOOL, false, false, FlFieldOptions::OTHER_ID},
        {35, "timeout_secs", FD::TYPE_INT64, false, false, FlFieldOptions::OTHER_ID},
        {85, "vxr_with_disclamer", FD::TYPE_BOOL, false, false, FlFieldOptions::OTHER_ID},
        {108, "band_width", FD::TYPE_INT64, false, false, FlFieldOptions::OTHER_ID},
        {122, "supporter_account_id", FD::TYPE_UINT64, false, true, FlFieldOptions::ACCOUNT_ID},
        {124, "udp_reestablishment_attempts", FD::TYPE_INT64, false, false, FlFieldOptions::OTHER_ID},
        {129, "generic_information", FD::TYPE_MESSAGE, false, false, FlFieldOptions::OTHER_ID},
        {131, "access_controls_outgoing", FD::TYPE_MESSAGE, false, false, FlFieldOptions::OTHER_ID},
        {132, "access_controls_incoming", FD::TYPE_MESSAGE, false, false, FlFieldOptions::OTHER_ID},
        {133, "concurrent_incoming_session_ids", FD::TYPE_INT64, true, true, FlFieldOptions::SESSION_ID},
        {134, "concurrent_outgoing_session_ids", FD::TYPE_INT64, true, true, FlFieldOptions::SESSION_ID},
    };
    for (const FieldCase& c : fields) {
        SCOPED_TRACE(c.name);
        const FD* field = descriptor->FindFieldByNumber(c.number);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->name(), c.name);
        EXPECT_EQ(field->type(), c.type);
        EXPECT_EQ(field->is_repeated(), c.repeated);
        EXPECT_EQ(field->options().HasExtension(fieldOptions), c.hasIdentifier);
        if (c.hasIdentifier) {
            EXPECT_EQ(field->options().GetExtension(fieldOptions).identifier(), c.identifier);
        }
    }
    for (int unused : {29, 30, 32, 34, 70, 72, 73, 81, 91, 103, 104, 120, 121, 123}) {
        EXPECT_EQ(descriptor->FindFieldByNumber(unused), nullptr) << unused;
    }
}

TEST(StatisticsSessionStatisticsTest, NonUtf8LanguageFailsTheParse) {
    SessionStatistics parsed;
    EXPECT_FALSE(parsed.ParseFromString(Bytes({0x42, 0x02, 0xFF, 0xFE})));
    // The same bytes in a valid UTF-8 text parse.
    EXPECT_TRUE(parsed.ParseFromString(Bytes({0x42, 0x02, 'e', 'n'})));
    EXPECT_EQ(parsed.fl_language(), "en");
}

TEST(StatisticsSessionStatisticsTest, UnknownNumbersSurviveAfterTheKnownFields) {
    // Field 29 is not used by this schema; a newer sender's value for it is kept and written back last.
    SessionStatistics parsed;
    ASSERT_TRUE(parsed.ParseFromString(Bytes({0xE8, 0x01, 0x05, 0x08, 0x07})));
    EXPECT_EQ(parsed.action_id(), 7U);
    EXPECT_EQ(Hex(Serialized(parsed)), Hex(Bytes({0x08, 0x07, 0xE8, 0x01, 0x05})));
}

TEST(StatisticsAccessControlsTest, WireForms) {
    AccessControls allZero;
    allZero.set_access_control_type(AccessControls::Type_FullAccess);
    allZero.set_file_transfer_access(AccessControls::Allowed);
    allZero.set_execute_scripts(AccessControls::Allowed);
    EXPECT_EQ(Serialized(allZero), "");

    // The fourteen values of an access-control record, in their order, are fields 1 to 14.
    AccessControls all;
    all.set_access_control_type(AccessControls::Type_Custom);
    all.set_file_transfer_access(AccessControls::AfterConfirmation);
    all.set_remote_control_access(AccessControls::Denied);
    all.set_disable_remote_input(AccessControls::AfterConfirmation);
    all.set_change_sides(AccessControls::Denied);
    all.set_control_remote_fl(AccessControls::AfterConfirmation);
    all.set_allow_vpn(AccessControls::Denied);
    all.set_allow_partner_view_desktop(AccessControls::AfterConfirmation);
    all.set_share_my_files(AccessControls::Denied);
    all.set_share_files_with_me(AccessControls::AfterConfirmation);
    all.set_print_on_remote_printer(AccessControls::Denied);
    all.set_print_on_my_printer(AccessControls::AfterConfirmation);
    all.set_allow_recording(AccessControls::Denied);
    all.set_execute_scripts(AccessControls::AfterConfirmation);
    EXPECT_EQ(Hex(Serialized(all)), Hex(Bytes({0x08, 0x03, 0x10, 0x01, 0x18, 0x02, 0x20, 0x01, 0x28, 0x02,
                                               0x30, 0x01, 0x38, 0x02, 0x40, 0x01, 0x48, 0x02, 0x50, 0x01,
                                               0x58, 0x02, 0x60, 0x01, 0x68, 0x02, 0x70, 0x01})));

    // Swap moves a filled record into a fresh object, as the session store does.
    AccessControls moved;
    moved.Swap(&all);
    EXPECT_EQ(moved.access_control_type(), AccessControls::Type_Custom);
    EXPECT_EQ(Serialized(all), "");
}

TEST(StatisticsFlSessionCoreDataTest, WireFormsAndName) {
    struct Case {
        uint32_t sessionId;
        std::string wire;
    };
    const std::vector<Case> cases = {
        {0, ""},
        {1, Bytes({0x08, 0x01})},
        {0xFFFFFFFF, Bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sessionId);
        FlSessionCoreData data;
        data.set_session_id(c.sessionId);
        EXPECT_EQ(Hex(Serialized(data)), Hex(c.wire));
        FlSessionCoreData parsed;
        ASSERT_TRUE(parsed.ParseFromString(c.wire));
        EXPECT_EQ(parsed.session_id(), c.sessionId);
    }
    EXPECT_EQ(FlSessionCoreData().GetTypeName(), "statisticsevents.fl.common.FlSessionCoreData");
}

}  // namespace
