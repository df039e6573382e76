#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Core/StatisticsEvents/Usage/IBehavioralStatisticsHandler.h"
#include "Core/StatisticsEvents/Usage/TelemetryAccountObserver.h"
#include "UsageHandlerFixture.h"

namespace {

using flaccount::LoginState;
using flguibackend::TelemetryAccountObserver;
using flguibackend::BehavioralStatistics::EventData;

// Keeps the events handed to it.
class RecordingHandler : public flguibackend::IBehavioralStatisticsHandler {
public:
    void SendEventValues(int32_t type, bool interaction, const std::string& category,
                         const std::string& action, const std::string& value, uint32_t duration) override {
        SendEvent({type, interaction, category, action, value, duration, "", 0});
    }
    void SendExperimentEvent(int32_t type, bool interaction, const std::string& category,
                             const std::string& action, const std::string& value, uint32_t duration,
                             const std::string& experimentId, uint32_t experimentVariant) override {
        SendEvent({type, interaction, category, action, value, duration, experimentId, experimentVariant});
    }
    void SendEvent(const EventData& event) override { events.push_back(event); }

    std::vector<EventData> events;
};

class StatisticsTelemetryObserverTest : public fltest::CoreRuntime {
protected:
    std::shared_ptr<fltest::FakeAccount> account = std::make_shared<fltest::FakeAccount>(1);
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
};

struct LoginCase {
    const char* name;
    int32_t state;
    bool reported;
};

TEST_F(StatisticsTelemetryObserverTest, ReportsTheSignInOnlyForTheLoggedInState) {
    const std::vector<LoginCase> cases = {
        {"logged in", 4, true},
        {"state 3", 3, false},
        {"state 1", 1, false},
        {"undeclared state 0", 0, false},
    };
    const auto observer = TelemetryAccountObserver::Create(flstd::nn_checked(account), handler);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handler->events.clear();
        account->ChangeLoginState(static_cast<LoginState>(c.state));
        if (!c.reported) {
            EXPECT_TRUE(handler->events.empty());
            continue;
        }
        ASSERT_EQ(handler->events.size(), 1u);
        const EventData& e = handler->events[0];
        EXPECT_EQ(e.type, 2);
        EXPECT_TRUE(e.interaction);
        EXPECT_EQ(e.category, "User-Account");
        EXPECT_EQ(e.action, "signed-in");
        EXPECT_EQ(e.value, "");
        EXPECT_EQ(e.duration, 0u);
        EXPECT_EQ(e.experimentId, "");
    }
}

TEST_F(StatisticsTelemetryObserverTest, ReportsTheSignUp) {
    const auto observer = TelemetryAccountObserver::Create(flstd::nn_checked(account), handler);
    account->SignUp();
    ASSERT_EQ(handler->events.size(), 1u);
    const EventData& e = handler->events[0];
    EXPECT_EQ(e.type, 2);
    EXPECT_TRUE(e.interaction);
    EXPECT_EQ(e.category, "User-Account");
    EXPECT_EQ(e.action, "signed-up");
    EXPECT_EQ(e.value, "");
    EXPECT_EQ(e.duration, 0u);
}

TEST_F(StatisticsTelemetryObserverTest, NothingIsReportedAfterTheObserverIsGone) {
    auto observer = TelemetryAccountObserver::Create(flstd::nn_checked(account), handler);
    observer.reset();
    account->ChangeLoginState(LoginState::LoggedIn);
    account->SignUp();
    EXPECT_TRUE(handler->events.empty());
}

// Through the real handler: the sign-in leaves as a usage message. Its bytes go to signed_in.bin in the
// build directory, for a look with the schema compiler's decoder.
class StatisticsTelemetryObserverMessageTest : public fltest::UsageHandlerFixture {};

TEST_F(StatisticsTelemetryObserverMessageTest, SignInLeavesAsUsageMessage) {
    auto account = std::make_shared<fltest::FakeAccount>(1);
    SetInstallationId({0x05, 0xA0});
    Create(account);
    const auto observer = TelemetryAccountObserver::Create(flstd::nn_checked(account), handler);
    account->ChangeLoginState(LoginState::LoggedIn);

    ASSERT_EQ(sent.size(), 1u);
    const Message& m = sent[0];
    EXPECT_EQ(m.event_type(), Message::Event);
    EXPECT_FALSE(m.non_interaction());
    EXPECT_EQ(m.event_category(), "user-account");
    EXPECT_EQ(m.event_action(), "signed-in");
    EXPECT_EQ(m.event_value(), "");
    EXPECT_EQ(m.event_duration(), 0u);
    EXPECT_EQ(m.account_id(), 1u);

    std::ofstream file(std::string(USAGE_TEST_BINARY_DIR) + "/signed_in.bin",
                       std::ios::binary | std::ios::trunc);
    file << m.SerializeAsString();
    EXPECT_TRUE(file.good());
}

}  // namespace
