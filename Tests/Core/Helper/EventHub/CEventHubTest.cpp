#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Helper/EventHub/CEventHub.h"
#include "Core/Helper/EventHub/CEventProperties.h"
#include "Core/Helper/EventHub/IEventHandler.h"
#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flshared::CEventHub;
using flshared::CEventProperties;
using flshared::eEventType;
using flshared::IEventHandler;

using PropertiesPtr = std::shared_ptr<const CEventProperties>;

// A receiver that records what reaches it and can run an action from inside HandleEvent.
class Receiver : public IEventHandler, public std::enable_shared_from_this<Receiver> {
public:
    void HandleEvent(eEventType type, const PropertiesPtr& properties) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.emplace_back(type, properties ? properties->GetInt(1000) : -1);
        if (onEvent) onEvent(type);
    }

    std::vector<std::pair<eEventType, int>> Events() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    bool Register(eEventType type) { return GetEventHub()->RegisterEvent(type, weak_from_this()); }

    std::function<void(eEventType)> onEvent;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<eEventType, int>> m_events;
};

PropertiesPtr SessionProperties(int session) {
    auto properties = CEventProperties::Init();
    properties->SetInt(1000, session);
    return properties;
}

class CEventHubTest : public fltest::CoreRuntime {
protected:
    std::shared_ptr<CEventHub> Hub() { return CEventHub::GetInstance(); }
};

using Events = std::vector<std::pair<eEventType, int>>;

TEST_F(CEventHubTest, GetInstanceReturnsTheOneHub) {
    const auto hub = Hub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub, CEventHub::GetInstance());
}

TEST_F(CEventHubTest, RegisteringTwiceForOneTypeReturnsFalseAndDeliversOnce) {
    auto receiver = std::make_shared<Receiver>();
    EXPECT_TRUE(receiver->Register(1021));
    EXPECT_FALSE(receiver->Register(1021));
    EXPECT_TRUE(receiver->Register(1022));

    Hub()->RaiseEvent(1021, SessionProperties(7));
    Hub()->RaiseEvent(1022, SessionProperties(8));

    EXPECT_EQ((Events{{1021, 7}, {1022, 8}}), receiver->Events());
}

TEST_F(CEventHubTest, RaisingATypeNobodyRegisteredDoesNothing) {
    auto receiver = std::make_shared<Receiver>();
    receiver->Register(1001);

    Hub()->RaiseEvent(4711, SessionProperties(1));
    Hub()->RaiseEvent(4712, nullptr);

    EXPECT_TRUE(receiver->Events().empty());
}

TEST_F(CEventHubTest, ReceiversRunInRegistrationOrderAndMayGetEmptyProperties) {
    std::vector<std::string> order;
    auto first = std::make_shared<Receiver>();
    auto second = std::make_shared<Receiver>();
    first->onEvent = [&](eEventType) { order.push_back("first"); };
    second->onEvent = [&](eEventType) { order.push_back("second"); };
    second->Register(1005);
    first->Register(1005);

    Hub()->RaiseEvent(1005, nullptr);

    EXPECT_EQ((std::vector<std::string>{"second", "first"}), order);
    EXPECT_EQ((Events{{1005, -1}}), first->Events());
}

TEST_F(CEventHubTest, DestroyedReceiverIsSkippedWhileOthersStillReceive) {
    auto staying = std::make_shared<Receiver>();
    auto leaving = std::make_shared<Receiver>();
    staying->Register(1001);
    leaving->Register(1001);
    leaving->Register(1020);

    leaving.reset();
    Hub()->RaiseEvent(1001, SessionProperties(3));
    Hub()->RaiseEvent(1020, SessionProperties(4));

    EXPECT_EQ((Events{{1001, 3}}), staying->Events());
}

TEST_F(CEventHubTest, UnregisterEventStopsDeliveryOfThatTypeOnly) {
    auto receiver = std::make_shared<Receiver>();
    receiver->Register(1010);
    receiver->Register(1014);

    Hub()->UnregisterEvent(1010, receiver.get());
    Hub()->RaiseEvent(1010, SessionProperties(1));
    Hub()->RaiseEvent(1014, SessionProperties(2));

    EXPECT_EQ((Events{{1014, 2}}), receiver->Events());
    EXPECT_TRUE(receiver->Register(1010));  // may register again
}

TEST_F(CEventHubTest, UnregisterEventOfATypeNeverRegisteredLogsTheFailure) {
    const fltest::LogCapture log(Home());
    auto receiver = std::make_shared<Receiver>();
    receiver->Register(1001);

    Hub()->UnregisterEvent(1024, receiver.get());

    const auto lines = log.LinesWith("CEventHub::UnregisterEvent:");
    ASSERT_EQ(1u, lines.size());
    // A warning line: its marker, then the text.
    const std::string text = "CEventHub::UnregisterEvent: failed, type=1024";
    EXPECT_TRUE(lines[0].ends_with(text)) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find(" !  ")) << lines[0];
}

TEST_F(CEventHubTest, UnregisterEventLogsNothingAboveWarningLevel) {
    const fltest::LogCapture log(Home());
    SetLogLevel(LogLevelError);
    auto receiver = std::make_shared<Receiver>();

    Hub()->UnregisterEvent(1024, receiver.get());

    EXPECT_TRUE(log.LinesWith("CEventHub::UnregisterEvent").empty());
}

TEST_F(CEventHubTest, TryUnregisterEventReportsWhetherTheReceiverWasRegisteredAndLogsNothing) {
    const fltest::LogCapture log(Home());
    auto receiver = std::make_shared<Receiver>();
    receiver->Register(1006);

    EXPECT_FALSE(Hub()->TryUnregisterEvent(1024, receiver.get()));
    EXPECT_TRUE(Hub()->TryUnregisterEvent(1006, receiver.get()));
    EXPECT_FALSE(Hub()->TryUnregisterEvent(1006, receiver.get()));
    Hub()->RaiseEvent(1006, SessionProperties(1));

    EXPECT_TRUE(receiver->Events().empty());
    EXPECT_TRUE(log.LinesWith("CEventHub::UnregisterEvent").empty());
}

TEST_F(CEventHubTest, UnregisterHandlerRemovesTheReceiverFromEveryType) {
    auto receiver = std::make_shared<Receiver>();
    receiver->Register(1017);
    receiver->Register(1018);

    Hub()->UnregisterHandler(receiver.get());
    Hub()->RaiseEvent(1017, nullptr);
    Hub()->RaiseEvent(1018, nullptr);

    EXPECT_TRUE(receiver->Events().empty());
    EXPECT_FALSE(Hub()->TryUnregisterEvent(1017, receiver.get()));
}

TEST_F(CEventHubTest, RegisteringAReceiverThatIsAlreadyGoneDoesNothing) {
    std::weak_ptr<Receiver> gone;
    {
        auto receiver = std::make_shared<Receiver>();
        gone = receiver;
    }
    EXPECT_FALSE(Hub()->RegisterEvent(1001, gone));
}

TEST_F(CEventHubTest, PlainSlotsReceiveUntilDisconnected) {
    std::vector<int> sessions;
    const auto connection = Hub()->ConnectEventType(1060, [&](eEventType, const PropertiesPtr& properties) {
        sessions.push_back(properties->GetInt(1000));
    });
    auto receiver = std::make_shared<Receiver>();
    receiver->Register(1060);

    Hub()->RaiseEvent(1060, SessionProperties(1));
    Hub()->Disconnect(connection);
    Hub()->RaiseEvent(1060, SessionProperties(2));

    EXPECT_EQ((std::vector<int>{1}), sessions);
    EXPECT_EQ((Events{{1060, 1}, {1060, 2}}), receiver->Events());
}

// No hub lock is held while receivers run: registering, unregistering and raising from inside HandleEvent
// must not deadlock.
TEST_F(CEventHubTest, ReceiverMayRegisterUnregisterAndRaiseFromHandleEvent) {
    auto outer = std::make_shared<Receiver>();
    auto inner = std::make_shared<Receiver>();
    outer->onEvent = [&](eEventType type) {
        if (type != 1000) return;
        EXPECT_TRUE(inner->Register(1001));
        Hub()->RaiseEvent(1001, SessionProperties(5));
        Hub()->UnregisterEvent(1000, outer.get());
        outer->Register(1002);
    };
    outer->Register(1000);

    Hub()->RaiseEvent(1000, SessionProperties(4));
    Hub()->RaiseEvent(1000, SessionProperties(6));  // outer left type 1000

    EXPECT_EQ((Events{{1000, 4}}), outer->Events());
    EXPECT_EQ((Events{{1001, 5}}), inner->Events());
}

// A receiver whose last owner lets go while it handles an event is destroyed right after the call; its
// destructor unregisters it from inside the emission.
TEST_F(CEventHubTest, ReceiverReleasedDuringItsOwnEventIsDestroyedAfterTheCall) {
    auto receiver = std::make_shared<Receiver>();
    std::weak_ptr<Receiver> weak = receiver;
    receiver->onEvent = [&](eEventType) { receiver.reset(); };
    receiver->Register(1013);
    auto other = std::make_shared<Receiver>();
    other->Register(1013);

    Hub()->RaiseEvent(1013, nullptr);

    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(1u, other->Events().size());
    Hub()->RaiseEvent(1013, nullptr);
    EXPECT_EQ(2u, other->Events().size());
}

TEST_F(CEventHubTest, DestroyInstanceLeavesLivingReceiversWorking) {
    auto receiver = std::make_shared<Receiver>();
    receiver->Register(1027);
    const std::weak_ptr<CEventHub> weakHub = Hub();

    CEventHub::DestroyInstance();

    EXPECT_FALSE(CEventHub::GetInstance());
    ASSERT_FALSE(weakHub.expired());  // the receiver still holds it
    weakHub.lock()->RaiseEvent(1027, SessionProperties(9));
    EXPECT_EQ((Events{{1027, 9}}), receiver->Events());

    receiver.reset();
    EXPECT_TRUE(weakHub.expired());
}

// A receiver made after the hub was destroyed holds no hub; destroying it must not crash.
TEST_F(CEventHubTest, ReceiverMadeAfterDestroyInstanceIsDestroyedSafely) {
    Hub();
    CEventHub::DestroyInstance();
    {
        auto receiver = std::make_shared<Receiver>();
        EXPECT_FALSE(CEventHub::GetInstance());
    }
    SUCCEED();
}

TEST_F(CEventHubTest, ResetForTestsLetsTheNextGetInstanceCreateANewHub) {
    const std::weak_ptr<CEventHub> first = Hub();
    CEventHub::DestroyInstance();
    EXPECT_TRUE(first.expired());

    CEventHub::ResetForTests();

    const auto second = CEventHub::GetInstance();
    ASSERT_TRUE(second);
    auto receiver = std::make_shared<Receiver>();
    EXPECT_TRUE(receiver->Register(1001));
}

// Raising, registering, unregistering and destroying receivers from several threads at once. Receivers that
// stay registered the whole time see every event raised; the sanitizers watch for the rest.
TEST_F(CEventHubTest, ConcurrentRaiseRegisterAndDestroy) {
    auto stable = std::make_shared<Receiver>();
    stable->Register(1030);
    const auto hub = Hub();

    constexpr int kRaisers = 3;
    constexpr int kRaises = 200;
    std::atomic<bool> stop{false};
    std::thread churner([&] {
        int round = 0;
        while (!stop.load()) {
            auto temporary = std::make_shared<Receiver>();
            temporary->Register(1030);
            if (++round % 2 == 0) hub->TryUnregisterEvent(1030, temporary.get());
            // Dropped while other threads may be raising: its destructor unregisters it.
        }
    });
    std::vector<std::thread> raisers;
    for (int r = 0; r < kRaisers; ++r) {
        raisers.emplace_back([&, r] {
            for (int i = 0; i < kRaises; ++i) hub->RaiseEvent(1030, SessionProperties(r));
        });
    }
    for (auto& raiser : raisers) raiser.join();
    stop.store(true);
    churner.join();

    EXPECT_EQ(static_cast<size_t>(kRaisers * kRaises), stable->Events().size());
}

}  // namespace
