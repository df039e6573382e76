#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application/Shared/AuthenticationInfoStatisticsServer.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/StatisticsEvents/CoreData/StatisticsTestDoubles.h"
#include "StatisticsEvents/FL/Common/AuthenticationInfosServer.pb.h"
#include "Support/CoreRuntime.h"

namespace {

using flshared::AuthenticationInfoStatisticsServer;
using Message = statisticsevents::fl::common::AuthenticationInfosServer;

class AuthenticationInfoStatisticsServerTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flhelper::StatisticsHandler::ResetForTests();
        CoreRuntime::TearDown();
    }

    void InstallWriter() {
        writer = std::make_shared<coredatatest::CapturingWriter>();
        filter = std::make_shared<coredatatest::YesFilter>();
        guard = flhelper::StatisticsHandler::Set(writer, filter);
    }

    std::vector<Message> SentMessages() const {
        std::vector<Message> messages;
        for (const auto& event : writer->Events()) {
            Message message;
            EXPECT_TRUE(message.ParseFromString(event.payload));
            messages.push_back(message);
        }
        return messages;
    }

    std::shared_ptr<coredatatest::CapturingWriter> writer;
    std::shared_ptr<coredatatest::YesFilter> filter;
    flhelper::Statistics::Guard guard;
};

TEST_F(AuthenticationInfoStatisticsServerTest, FieldsTakeTheValuesAndTriesCollect) {
    AuthenticationInfoStatisticsServer collector;
    collector.SetInfoField5(3);
    collector.SetInfoField4(6);
    collector.SetInfoField8(30);
    collector.SetInfoField9(2);
    collector.AddInfoField7Values({1, 7});
    collector.AddInfoField7Values({3});
    EXPECT_FALSE(collector.IsTryPending());
    collector.CloseTry();
    EXPECT_EQ(collector.GetMessage().authentication_tries_size(), 0);

    collector.SetTryField1(1);
    collector.SetTryField2(2);
    collector.SetTryField3(3);
    collector.SetTryField4(4);
    collector.SetTryField5(5);
    collector.SetTryField6(4);
    EXPECT_TRUE(collector.IsTryPending());
    collector.CloseTry();
    collector.SetTryField2(1);
    collector.CloseTry();

    const Message& message = collector.GetMessage();
    EXPECT_EQ(message.last_attempt_index(), 2);
    EXPECT_EQ(message.refusal_reason(), 6);
    EXPECT_EQ(message.blocked_seconds(), 30u);
    EXPECT_EQ(message.blocking_round(), 2u);
    ASSERT_EQ(message.offered_authentication_types_size(), 3);
    EXPECT_EQ(message.offered_authentication_types(0), 1);
    EXPECT_EQ(message.offered_authentication_types(1), 7);
    EXPECT_EQ(message.offered_authentication_types(2), 3);
    ASSERT_EQ(message.authentication_tries_size(), 2);
    const auto& first = message.authentication_tries(0);
    EXPECT_EQ(first.authentication_type(), 1);
    EXPECT_EQ(first.retry_counter(), 2u);
    EXPECT_EQ(first.retry_reason(), 3);
    EXPECT_EQ(first.matched_password_index(), 4u);
    EXPECT_EQ(first.password_count(), 5u);
    EXPECT_EQ(first.password_kind(), 4);
    // The second try starts from an empty entry.
    EXPECT_EQ(message.authentication_tries(1).authentication_type(), 0);
    EXPECT_EQ(message.authentication_tries(1).retry_counter(), 1u);
}

TEST_F(AuthenticationInfoStatisticsServerTest, SendAndResetSendsOneLoginServerEventAndStartsEmpty) {
    InstallWriter();
    AuthenticationInfoStatisticsServer collector;
    collector.SetInfoField8(30);
    collector.SetTryField1(3);
    collector.SendAndReset(1, 2, 3);

    ASSERT_EQ(writer->Events().size(), 1u);
    const auto tags = writer->Events()[0].tags;
    EXPECT_EQ(tags.at("N"), "FL");
    EXPECT_EQ(tags.at("L"), "SH");
    EXPECT_EQ(tags.at("G"), "LOGIN");
    EXPECT_EQ(tags.at("E"), "SRV");
    const Message sent = SentMessages()[0];
    EXPECT_EQ(sent.action_id(), 1u);
    EXPECT_EQ(sent.partner_id(), 2u);
    EXPECT_EQ(sent.authentication_result(), 3);
    EXPECT_EQ(sent.blocked_seconds(), 30u);
    EXPECT_TRUE(sent.has_generic_information());
    ASSERT_EQ(sent.authentication_tries_size(), 1);
    EXPECT_EQ(sent.authentication_tries(0).authentication_type(), 3);

    EXPECT_EQ(collector.GetMessage().ByteSizeLong(), 0u);
    EXPECT_FALSE(collector.IsTryPending());

    collector.SendAndReset(1, 2, 3);
    ASSERT_EQ(writer->Events().size(), 2u);
    const Message second = SentMessages()[1];
    EXPECT_EQ(second.authentication_tries_size(), 0);
    EXPECT_EQ(second.blocked_seconds(), 0u);
    EXPECT_EQ(second.action_id(), 1u);
}

TEST_F(AuthenticationInfoStatisticsServerTest, WithoutAWriterNothingIsSentAndTheCollectorStillEmpties) {
    AuthenticationInfoStatisticsServer collector;
    collector.SetTryField1(3);
    collector.SendAndReset(1, 2, 3);
    EXPECT_EQ(collector.GetMessage().ByteSizeLong(), 0u);

    InstallWriter();
    collector.SendAndReset(4, 5, 6);
    ASSERT_EQ(writer->Events().size(), 1u);
    EXPECT_EQ(SentMessages()[0].authentication_tries_size(), 0);
}

}  // namespace
