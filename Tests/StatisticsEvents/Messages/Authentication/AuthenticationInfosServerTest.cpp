#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "StatisticsEvents/FL/Common/AuthenticationInfosServer.pb.h"
#include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
#include "StatisticsEvents/Messages/WireHex.h"

namespace {

using statisticsevents::fl::common::AuthenticationInfosServer;
using statisticsevents::fl::common::AuthenticationInfosServer_AuthenticationTryServer;
using statisticswire::FromHex;
using statisticswire::SerializedHex;
using Try = AuthenticationInfosServer_AuthenticationTryServer;

static_assert(std::is_base_of_v<google::protobuf::MessageLite, AuthenticationInfosServer>);
static_assert(!std::is_base_of_v<google::protobuf::Message, AuthenticationInfosServer>);
static_assert(std::is_same_v<AuthenticationInfosServer::AuthenticationTryServer, Try>);
static_assert(!std::is_base_of_v<google::protobuf::Message, Try>);

// The numbers are those of the authentication layer and the login server's connection check.
static_assert(AuthenticationInfosServer::REFUSAL_INCOMING_DENIED == 1);
static_assert(AuthenticationInfosServer::REFUSAL_DIRECT_LAN_DENIED == 2);
static_assert(AuthenticationInfosServer::REFUSAL_BLACK_WHITE_LIST == 3);
static_assert(AuthenticationInfosServer::REFUSAL_NOT_VISIBLE == 6);
static_assert(AuthenticationInfosServer::REFUSAL_ACCOUNT_VERIFICATION == 13);
static_assert(AuthenticationInfosServer::AUTHENTICATION_RESULT_AUTHENTICATED == 2);
static_assert(AuthenticationInfosServer::AUTHENTICATION_TYPE_PASSWORD == 1);
static_assert(AuthenticationInfosServer::AUTHENTICATION_TYPE_PUBLIC_KEY == 7);
static_assert(AuthenticationInfosServer::AUTHENTICATION_TYPE_REMOTE_SUPPORT == 12);
static_assert(AuthenticationInfosServer::RETRY_KIND_WRONG_SECRET == 3);
static_assert(AuthenticationInfosServer::RETRY_KIND_PUBLIC_KEY_FAILED == 4);
static_assert(AuthenticationInfosServer::RETRY_KIND_BLOCK_CONDITION == 5);
static_assert(AuthenticationInfosServer::PASSWORD_KIND_CONTROL == 1);
static_assert(AuthenticationInfosServer::PASSWORD_KIND_VXR == 2);
static_assert(AuthenticationInfosServer::PASSWORD_KIND_DYNAMIC == 3);
static_assert(AuthenticationInfosServer::PASSWORD_KIND_FIXED == 4);

TEST(StatisticsAuthenticationInfosServerTest, TypeNamesFollowThePackage) {
    EXPECT_EQ(AuthenticationInfosServer().GetTypeName(),
              "statisticsevents.fl.common.AuthenticationInfosServer");
    EXPECT_EQ(Try().GetTypeName(),
              "statisticsevents.fl.common.AuthenticationInfosServer.AuthenticationTryServer");
}

struct FieldCase {
    const char* name;
    std::function<void(AuthenticationInfosServer&)> fill;
    const char* wire;
};

TEST(StatisticsAuthenticationInfosServerTest, EachFieldHasItsNumberAndEncoding) {
    using M = AuthenticationInfosServer;
    const std::vector<FieldCase> cases = {
        {"action_id", [](M& m) { m.set_action_id(7); }, "08 07"},
        // The common core data is field 2 here, not 1.
        {"generic_information", [](M& m) { m.mutable_generic_information()->set_corvane_id(1); },
         "12 02 08 01"},
        {"partner_id", [](M& m) { m.set_partner_id(300); }, "18 AC 02"},
        {"refusal_reason", [](M& m) { m.set_refusal_reason(M::REFUSAL_ACCOUNT_VERIFICATION); }, "20 0D"},
        {"last_attempt_index first round", [](M& m) { m.set_last_attempt_index(4); }, "28 04"},
        {"last_attempt_index negative", [](M& m) { m.set_last_attempt_index(-1); },
         "28 FF FF FF FF FF FF FF FF FF 01"},
        {"authentication_tries", [](M& m) { m.add_authentication_tries()->set_password_count(3); },
         "32 02 28 03"},
        {"offered_authentication_types",
         [](M& m) {
             m.add_offered_authentication_types(M::AUTHENTICATION_TYPE_PASSWORD);
             m.add_offered_authentication_types(M::AUTHENTICATION_TYPE_PUBLIC_KEY);
         },
         "3A 02 01 07"},
        {"blocked_seconds", [](M& m) { m.set_blocked_seconds(300); }, "40 AC 02"},
        {"blocking_round", [](M& m) { m.set_blocking_round(2); }, "48 02"},
        {"authentication_result",
         [](M& m) { m.set_authentication_result(M::AUTHENTICATION_RESULT_AUTHENTICATED); }, "50 02"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        M message;
        c.fill(message);
        EXPECT_EQ(SerializedHex(message), c.wire);
    }
}

struct TryCase {
    const char* name;
    std::function<void(Try&)> fill;
    const char* wire;
};

TEST(StatisticsAuthenticationInfosServerTest, EachAttemptFieldHasItsNumberAndEncoding) {
    using M = AuthenticationInfosServer;
    const std::vector<TryCase> cases = {
        {"authentication_type", [](Try& t) { t.set_authentication_type(M::AUTHENTICATION_TYPE_PUBLIC_KEY); },
         "08 07"},
        {"retry_counter", [](Try& t) { t.set_retry_counter(2); }, "10 02"},
        {"retry_reason", [](Try& t) { t.set_retry_reason(M::RETRY_KIND_BLOCK_CONDITION); }, "18 05"},
        {"matched_password_index", [](Try& t) { t.set_matched_password_index(1); }, "20 01"},
        {"password_count", [](Try& t) { t.set_password_count(3); }, "28 03"},
        {"password_kind", [](Try& t) { t.set_password_kind(M::PASSWORD_KIND_FIXED); }, "30 04"},
    };
    for (const TryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Try attempt;
        c.fill(attempt);
        EXPECT_EQ(SerializedHex(attempt), c.wire);
    }
}

TEST(StatisticsAuthenticationInfosServerTest, OfferedTypesAcceptUnpackedEntries) {
    AuthenticationInfosServer message;
    ASSERT_TRUE(message.ParseFromString(FromHex("38 01 38 07")));
    ASSERT_EQ(message.offered_authentication_types_size(), 2);
    EXPECT_EQ(message.offered_authentication_types(0),
              AuthenticationInfosServer::AUTHENTICATION_TYPE_PASSWORD);
    EXPECT_EQ(message.offered_authentication_types(1),
              AuthenticationInfosServer::AUTHENTICATION_TYPE_PUBLIC_KEY);
    // Written back packed.
    EXPECT_EQ(SerializedHex(message), "3A 02 01 07");
}

TEST(StatisticsAuthenticationInfosServerTest, AttemptsKeepTheirOrder) {
    AuthenticationInfosServer message;
    for (unsigned counter : {1u, 2u, 3u, 0u}) {
        message.add_authentication_tries()->set_retry_counter(counter);
    }
    const std::string wire = "32 02 10 01 32 02 10 02 32 02 10 03 32 00";
    EXPECT_EQ(SerializedHex(message), wire);

    AuthenticationInfosServer read;
    ASSERT_TRUE(read.ParseFromString(FromHex(wire)));
    ASSERT_EQ(read.authentication_tries_size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.authentication_tries(i).retry_counter(),
                  message.authentication_tries(i).retry_counter());
    }
}

TEST(StatisticsAuthenticationInfosServerTest, ClearedMessageSerialisesToNothing) {
    // The login server reuses one message for the next connection after sending.
    AuthenticationInfosServer message;
    message.set_action_id(7);
    message.mutable_generic_information()->set_corvane_id(1);
    message.set_partner_id(9);
    message.set_refusal_reason(AuthenticationInfosServer::REFUSAL_NOT_VISIBLE);
    message.set_last_attempt_index(-1);
    message.add_authentication_tries()->set_password_kind(AuthenticationInfosServer::PASSWORD_KIND_DYNAMIC);
    message.add_offered_authentication_types(AuthenticationInfosServer::AUTHENTICATION_TYPE_CONTROL_PASSWORD);
    message.set_blocked_seconds(60);
    message.set_blocking_round(1);
    message.set_authentication_result(AuthenticationInfosServer::AUTHENTICATION_RESULT_REFUSED);
    ASSERT_TRUE(
        message.ParseFromString(message.SerializeAsString() + FromHex("F8 01 01")));  // plus an unknown field

    message.Clear();
    EXPECT_EQ(SerializedHex(message), "");
    EXPECT_EQ(message.ByteSizeLong(), 0u);
    EXPECT_FALSE(message.has_generic_information());
}

TEST(StatisticsAuthenticationInfosServerTest, PredicatesAcceptExactlyTheDeclaredValues) {
    struct Case {
        const char* name;
        bool (*isValid)(int);
        std::set<int> accepted;
    };
    const std::vector<Case> cases = {
        {"RefusalReason", &AuthenticationInfosServer::RefusalReason_IsValid, {0, 1, 2, 3, 6, 13}},
        {"AuthenticationResult", &AuthenticationInfosServer::AuthenticationResult_IsValid, {0, 1, 2}},
        {"AuthenticationType",
         &AuthenticationInfosServer::AuthenticationType_IsValid,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"RetryKind", &AuthenticationInfosServer::RetryKind_IsValid, {0, 3, 4, 5}},
        {"PasswordKind", &AuthenticationInfosServer::PasswordKind_IsValid, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        for (int value = -2; value <= 16; ++value) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(value));
            EXPECT_EQ(c.isValid(value), c.accepted.count(value) == 1);
        }
    }
}

}  // namespace
