#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/AuthenticationInfosClient.pb.h"
#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"

namespace {

using statisticsevents::fl::common::AuthenticationInfosClient;
using statisticswire::FromHex;
using statisticswire::SerializedHex;

static_assert(std::is_base_of_v<google::protobuf::MessageLite, AuthenticationInfosClient>);
static_assert(!std::is_base_of_v<google::protobuf::Message, AuthenticationInfosClient>);

// The modes that other parts of the client name.
static_assert(AuthenticationInfosClient::CONNECTION_MODE_REMOTE_CONTROL == 1);
static_assert(AuthenticationInfosClient::CONNECTION_MODE_FILE_TRANSFER == 5);
static_assert(AuthenticationInfosClient::CONNECTION_MODE_VPN == 6);
static_assert(AuthenticationInfosClient::CONNECTION_MODE_SESSION_PLAYER == 7);
static_assert(AuthenticationInfosClient::CONNECTION_MODE_MEETING == 9);
static_assert(AuthenticationInfosClient::CONNECTION_MODE_REMOTE_SUPPORT == 10);
static_assert(AuthenticationInfosClient::CONNECTION_MODE_WEB_CONTROL == 11);

TEST(StatisticsAuthenticationInfosClientTest, TypeNameFollowsThePackage) {
    EXPECT_EQ(AuthenticationInfosClient().GetTypeName(),
              "statisticsevents.fl.common.AuthenticationInfosClient");
}

struct FieldCase {
    const char* name;
    std::function<void(AuthenticationInfosClient&)> fill;
    const char* wire;
};

TEST(StatisticsAuthenticationInfosClientTest, EachFieldHasItsNumberAndEncoding) {
    using M = AuthenticationInfosClient;
    const std::vector<FieldCase> cases = {
        {"action_id", [](M& m) { m.set_action_id(7); }, "08 07"},
        // The common core data is field 2 here, not 1.
        {"generic_information", [](M& m) { m.mutable_generic_information()->set_corvane_id(1); },
         "12 02 08 01"},
        {"partner_id", [](M& m) { m.set_partner_id(300); }, "18 AC 02"},
        {"aux_flag", [](M& m) { m.set_aux_flag(true); }, "20 01"},
        {"requested_connection_mode",
         [](M& m) { m.set_requested_connection_mode(M::CONNECTION_MODE_MEETING); }, "28 09"},
        {"aux_kind", [](M& m) { m.set_aux_kind(M::AUX_KIND_6); }, "30 06"},
        {"account_flag", [](M& m) { m.set_account_flag(true); }, "38 01"},
        {"connection_mode", [](M& m) { m.set_connection_mode(M::CONNECTION_MODE_WEB_CONTROL); }, "40 0B"},
        {"account_signed_in", [](M& m) { m.set_account_signed_in(true); }, "48 01"},
        {"account_license_type", [](M& m) { m.set_account_license_type(3); }, "50 03"},
        {"support_session_identifier_used", [](M& m) { m.set_support_session_identifier_used(true); },
         "58 01"},
        {"partner_features_legacy", [](M& m) { m.set_partner_features_legacy(0x7FFFFFFFu); },
         "68 FF FF FF FF 07"},
        {"own_features_legacy", [](M& m) { m.set_own_features_legacy(1); }, "70 01"},
        {"support_session_flag", [](M& m) { m.set_support_session_flag(true); }, "78 01"},
        {"client_info_word", [](M& m) { m.set_client_info_word(95); }, "90 01 5F"},
        {"supported_feature_flags", [](M& m) { m.set_supported_feature_flags(1); }, "98 01 01"},
        {"edition_feature_flags", [](M& m) { m.set_edition_feature_flags(2); }, "A0 01 02"},
        {"partner_features", [](M& m) { m.set_partner_features(std::string("\x01", 1)); }, "AA 01 01 01"},
        {"own_features", [](M& m) { m.set_own_features(std::string("\x00\x02", 2)); }, "B2 01 02 00 02"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        M message;
        c.fill(message);
        EXPECT_EQ(SerializedHex(message), c.wire);
    }
}

TEST(StatisticsAuthenticationInfosClientTest, FeatureBytesAreNotCheckedForUtf8) {
    struct Case {
        const char* name;
        const char* wire;
        std::function<std::string(const AuthenticationInfosClient&)> read;
    };
    const std::vector<Case> cases = {
        {"partner_features", "AA 01 02 FF FE",
         [](const AuthenticationInfosClient& m) { return m.partner_features(); }},
        {"own_features", "B2 01 02 FF FE",
         [](const AuthenticationInfosClient& m) { return m.own_features(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AuthenticationInfosClient message;
        ASSERT_TRUE(message.ParseFromString(FromHex(c.wire)));
        EXPECT_EQ(c.read(message), "\xFF\xFE");
        EXPECT_EQ(SerializedHex(message), c.wire);
    }
}

TEST(StatisticsAuthenticationInfosClientTest, PredicatesAcceptExactlyTheDeclaredValues) {
    struct Case {
        const char* name;
        bool (*isValid)(int);
        std::set<int> accepted;
        int from;
        int to;
    };
    std::set<int> modes;
    for (int mode = 0; mode <= 40; ++mode) {
        if (mode != 20 && mode != 33) {
            modes.insert(mode);
        }
    }
    ASSERT_EQ(modes.size(), 39u);
    const std::vector<Case> cases = {
        {"ConnectionMode", &AuthenticationInfosClient::ConnectionMode_IsValid, modes, -2, 42},
        {"AuxKind", &AuthenticationInfosClient::AuxKind_IsValid, {0, 1, 2, 3, 4, 5, 6}, -2, 8},
    };
    for (const Case& c : cases) {
        for (int value = c.from; value <= c.to; ++value) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(value));
            EXPECT_EQ(c.isValid(value), c.accepted.count(value) == 1);
        }
    }
}

TEST(StatisticsAuthenticationInfosClientTest, UndeclaredModeReadFromTheWireIsKept) {
    // The enum is open: a reader keeps the number, so only the recorder's predicate check keeps such
    // modes out of the messages it sends.
    AuthenticationInfosClient message;
    ASSERT_TRUE(message.ParseFromString(FromHex("28 14 40 21")));
    EXPECT_EQ(static_cast<int>(message.requested_connection_mode()), 20);
    EXPECT_EQ(static_cast<int>(message.connection_mode()), 33);
    EXPECT_EQ(SerializedHex(message), "28 14 40 21");
}

TEST(StatisticsAuthenticationInfosClientTest, UnusedNumbersTravelAsUnknownFields) {
    // 12, 16 and 17 are not declared: a reader keeps them and writes them after its known fields.
    AuthenticationInfosClient message;
    ASSERT_TRUE(message.ParseFromString(FromHex("60 01 08 07 80 01 02 88 01 03")));
    EXPECT_EQ(message.action_id(), 7u);
    EXPECT_EQ(SerializedHex(message), "08 07 60 01 80 01 02 88 01 03");
}

TEST(StatisticsAuthenticationInfosClientTest, LoginEndedEarlyCarriesOnlyTheFieldsSetAtSending) {
    AuthenticationInfosClient message;
    message.set_supported_feature_flags(0);
    message.set_edition_feature_flags(0);
    message.set_client_info_word(95);
    message.mutable_generic_information();
    EXPECT_EQ(SerializedHex(message), "12 00 90 01 5F");
}

}  // namespace
