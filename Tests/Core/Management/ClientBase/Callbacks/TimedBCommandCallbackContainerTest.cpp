#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Management/ClientBase/Callbacks/BCommandCallback.h"
#include "Core/Management/ClientBase/Callbacks/TimedBCommandCallbackContainer.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientbase::BCommandCallback;
using flclientbase::IBCommandCallback;
using flclientbase::TimedBCommandCallbackContainer;
using KeySpace = TimedBCommandCallbackContainer::KeySpace;
using Key = TimedBCommandCallbackContainer::Key;
using Result = BCommandCallback::CallbackResult;
using namespace std::chrono_literals;

// The results one callback was given, from any thread.
class Outcomes {
public:
    std::shared_ptr<IBCommandCallback> Callback(int processTypes = 0,
                                                std::function<void(Result)> then = nullptr) {
        return std::make_shared<BCommandCallback>(
            [this, then](const flhelper::BCommand&, Result result) {
                {
                    std::lock_guard lock(m_mutex);
                    m_results.push_back(result);
                }
                if (then) then(result);
            },
            processTypes);
    }
    std::vector<Result> Results() const {
        std::lock_guard lock(m_mutex);
        return m_results;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Result> m_results;
};

class TimedBCommandCallbackContainerTest : public fltest::CoreRuntime {
protected:
    // Made after the fixture's I/O service, gone before it.
    void SetUp() override {
        CoreRuntime::SetUp();
        container = std::make_unique<TimedBCommandCallbackContainer>();
    }
    void TearDown() override {
        container.reset();
        CoreRuntime::TearDown();
    }

    std::unique_ptr<TimedBCommandCallbackContainer> container;
};

TEST_F(TimedBCommandCallbackContainerTest, TimeoutFiresAtItsSecondAndALateReplyFindsNothing) {
    Outcomes outcomes;
    EXPECT_EQ(container->AddCallback(KeySpace::IPC, 5, outcomes.Callback(), 1), (Key{5, KeySpace::IPC}));
    Time().Advance(999ms);
    EXPECT_TRUE(outcomes.Results().empty());
    Time().Advance(1ms);
    EXPECT_EQ(outcomes.Results(), std::vector<Result>{Result::Timeout});
    EXPECT_EQ(container->TakeCallback(KeySpace::IPC, 5), nullptr);
}

TEST_F(TimedBCommandCallbackContainerTest, TakenCallbackNeverTimesOut) {
    Outcomes outcomes;
    container->AddCallback(KeySpace::Master, 5, outcomes.Callback(), 1);
    auto callback = container->TakeCallback(KeySpace::Master, 5);
    ASSERT_NE(callback, nullptr);
    callback->OnReply(flhelper::BCommand(9));
    Time().Advance(5s);
    EXPECT_EQ(outcomes.Results(), std::vector<Result>{Result::Received});
}

TEST_F(TimedBCommandCallbackContainerTest, ZeroTimeoutWaitsUntilTaken) {
    Outcomes outcomes;
    container->AddCallback(KeySpace::IPC, 1, outcomes.Callback(), 0);
    EXPECT_EQ(Time().PendingWaits(), 0u) << "no timer";
    Time().Advance(std::chrono::hours(24));
    EXPECT_TRUE(outcomes.Results().empty());
    EXPECT_NE(container->TakeCallback(KeySpace::IPC, 1), nullptr);
}

TEST_F(TimedBCommandCallbackContainerTest, KeySpacesAreSeparate) {
    Outcomes master;
    Outcomes ipc;
    container->AddCallback(KeySpace::Master, 3, master.Callback(), 0);
    container->AddCallback(KeySpace::IPC, 3, ipc.Callback(), 0);
    container->AddCallback(KeySpace::IPC, 1, ipc.Callback(), 0);
    const auto listed = container->GetCallbacksOfKeySpace(KeySpace::IPC);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].second, 1u);
    EXPECT_EQ(listed[1].second, 3u);
    EXPECT_EQ(container->GetCallbacksOfKeySpace(KeySpace::Master).size(), 1u);
    EXPECT_EQ(container->AddCallback(KeySpace::IPC, 7, nullptr, 0), (Key{0, KeySpace::None}));
}

TEST_F(TimedBCommandCallbackContainerTest, FailCallbacksOfKeySpaceFailsOnlyThoseSharingABitWithTheMask) {
    Outcomes sharing;
    Outcomes other;
    Outcomes otherSpace;
    container->AddCallback(KeySpace::IPC, 1, sharing.Callback(0x6), 10);
    container->AddCallback(KeySpace::IPC, 2, other.Callback(0x1), 10);
    container->AddCallback(KeySpace::Master, 3, otherSpace.Callback(0x6), 10);
    container->FailCallbacksOfKeySpace(KeySpace::IPC, 0x4);
    EXPECT_EQ(sharing.Results(), std::vector<Result>{Result::Failed});
    EXPECT_TRUE(other.Results().empty());
    EXPECT_TRUE(otherSpace.Results().empty());
    EXPECT_EQ(container->TakeCallback(KeySpace::IPC, 1), nullptr) << "removed";
    Time().Advance(10s);
    EXPECT_EQ(sharing.Results(), std::vector<Result>{Result::Failed}) << "its timer was cancelled";
    EXPECT_EQ(other.Results(), std::vector<Result>{Result::Timeout});
}

TEST_F(TimedBCommandCallbackContainerTest, ShutdownFailsEveryEntryAndEveryLaterAdd) {
    Outcomes first;
    Outcomes second;
    container->AddCallback(KeySpace::IPC, 1, first.Callback(), 1);
    container->AddCallback(KeySpace::Master, 2, second.Callback(), 0);
    container->Shutdown();
    EXPECT_EQ(first.Results(), std::vector<Result>{Result::Failed});
    EXPECT_EQ(second.Results(), std::vector<Result>{Result::Failed});
    Time().Advance(2s);
    EXPECT_EQ(first.Results(), std::vector<Result>{Result::Failed}) << "no time-out after shutdown";

    Outcomes late;
    EXPECT_EQ(container->AddCallback(KeySpace::IPC, 3, late.Callback(), 1), (Key{0, KeySpace::None}));
    EXPECT_EQ(late.Results(), std::vector<Result>{Result::Failed});
    EXPECT_TRUE(container->GetCallbacksOfKeySpace(KeySpace::IPC).empty());
}

TEST_F(TimedBCommandCallbackContainerTest, SameKeyAgainFailsTheReplacedCallback) {
    Outcomes first;
    Outcomes second;
    container->AddCallback(KeySpace::IPC, 4, first.Callback(), 1);
    container->AddCallback(KeySpace::IPC, 4, second.Callback(), 2);
    EXPECT_EQ(first.Results(), std::vector<Result>{Result::Failed});
    EXPECT_TRUE(second.Results().empty());
    Time().Advance(1s);
    EXPECT_TRUE(second.Results().empty()) << "the replaced entry's timer does not time out its successor";
    Time().Advance(1s);
    EXPECT_EQ(second.Results(), std::vector<Result>{Result::Timeout});
    EXPECT_EQ(first.Results(), std::vector<Result>{Result::Failed});
}

// Callbacks that re-enter the container from OnFailure while it shuts down or replaces them: with the lock
// still held these would deadlock, so each runs on its own thread with a bounded join.
TEST_F(TimedBCommandCallbackContainerTest, FailureCallbacksMayReenterTheContainer) {
    struct Case {
        const char* name;
        std::function<void(TimedBCommandCallbackContainer&)> trigger;
    };
    const Case cases[] = {
        {"shutdown", [](TimedBCommandCallbackContainer& c) { c.Shutdown(); }},
        {"replace",
         [](TimedBCommandCallbackContainer& c) {
             c.AddCallback(KeySpace::IPC, 1, std::make_shared<BCommandCallback>(nullptr, 0), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto subject = std::make_shared<TimedBCommandCallbackContainer>();
        Outcomes followUp;
        std::atomic<bool> reentered{false};
        Outcomes outcomes;
        subject->AddCallback(KeySpace::IPC, 1,
                             outcomes.Callback(0,
                                               [&](Result) {
                                                   subject->TakeCallback(KeySpace::IPC, 2);
                                                   subject->AddCallback(KeySpace::IPC, 3, followUp.Callback(),
                                                                        0);
                                                   reentered = true;
                                               }),
                             0);
        subject->AddCallback(KeySpace::IPC, 2, std::make_shared<BCommandCallback>(nullptr, 0), 0);
        auto done = std::async(std::launch::async, [&] { c.trigger(*subject); });
        ASSERT_EQ(done.wait_for(10s), std::future_status::ready) << "deadlocked";
        EXPECT_TRUE(reentered);
        EXPECT_EQ(outcomes.Results(), std::vector<Result>{Result::Failed});
    }
}

TEST_F(TimedBCommandCallbackContainerTest, ReplyRacingWithDisconnectGivesOneAnswer) {
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        Outcomes outcomes;
        container->AddCallback(KeySpace::IPC, 1, outcomes.Callback(1), 0);
        std::promise<void> go;
        auto start = go.get_future().share();
        std::thread replier([&] {
            start.wait();
            if (auto callback = container->TakeCallback(KeySpace::IPC, 1))
                callback->OnReply(flhelper::BCommand(1));
        });
        std::thread disconnect([&] {
            start.wait();
            container->FailCallbacksOfKeySpace(KeySpace::IPC, 1);
        });
        go.set_value();
        replier.join();
        disconnect.join();
        ASSERT_EQ(outcomes.Results().size(), 1u) << "round " << round;
    }
}

TEST_F(TimedBCommandCallbackContainerTest, TimeoutAfterTheContainerIsGoneDoesNothing) {
    Outcomes outcomes;
    container->AddCallback(KeySpace::IPC, 1, outcomes.Callback(), 1);
    container.reset();
    Time().Advance(2s);
    EXPECT_TRUE(outcomes.Results().empty());
}

}  // namespace
