#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Retry/RetryHandle.h"
#include "Core/Helper/Retry/RetryLogic.h"
#include "Core/Helper/RouterCommand/ErrorCategory.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using boost::posix_time::milliseconds;
using boost::posix_time::seconds;
using boost::posix_time::time_duration;
using flhelper::BCommand;
using flhelper::RetryHandle;
using flhelper::RetryLogic;

boost::system::error_code RCommand(int value) { return flrcmd::MakeRCommandErrorCode(value); }

// A handle whose policy retries the chosen values of the "RCommand" category.
class TestHandle : public RetryHandle {
public:
    TestHandle(Sender sender, uint32_t destination, const BCommand& command, Completion completion,
               uint32_t retryCount, boost::asio::io_context& ioService, const time_duration& retryDelay,
               std::set<int> retryable)
        : RetryHandle(std::move(sender), destination, command, std::move(completion), retryCount, ioService,
                      retryDelay),
          m_retryable(std::move(retryable)) {}

protected:
    bool IsRetryable(const boost::system::error_code& error, const BCommand&) override {
        return &error.category() == &flrcmd::GetRCommandErrorCategory() &&
               m_retryable.count(error.value()) != 0;
    }

private:
    std::set<int> m_retryable;
};

// A logic whose send operation follows the framework's order: wrap, create, register and start.
class TestLogic : public RetryLogic {
public:
    TestLogic(boost::asio::io_context& ioService, uint32_t retryCount, time_duration retryDelay,
              std::set<int> retryable)
        : m_ioService(ioService),
          m_retryCount(retryCount),
          m_retryDelay(retryDelay),
          m_retryable(std::move(retryable)) {}

    // The started handle, or null when the logic was shut down (the handle is dropped then, which completes
    // the caller with "Cancel"). Tests that want nobody else to hold the handle ignore the result.
    std::shared_ptr<RetryHandle> SendWithRetry(uint32_t destination, const BCommand& command,
                                               RetryHandle::Sender sender, CallerCompletion completion) {
        auto handle =
            std::make_shared<TestHandle>(std::move(sender), destination, command, Wrap(std::move(completion)),
                                         m_retryCount, m_ioService, m_retryDelay, m_retryable);
        if (!RegisterAndStart(handle)) return nullptr;
        return handle;
    }

private:
    boost::asio::io_context& m_ioService;
    uint32_t m_retryCount;
    time_duration m_retryDelay;
    std::set<int> m_retryable;
};

// A send function whose attempts follow a script; attempts past the script repeat its last step.
class ScriptedSender {
public:
    enum class Kind {
        // Calls the send completion later from a worker thread of the I/O service (off the handle's strand).
        Reply,
        // Calls the send completion at once, inside the send, on the handle's strand.
        ReplyInline,
        // Keeps the send completion for the test to call.
        Hold,
        // Destroys the send completion without calling it.
        Drop,
    };
    struct Step {
        Kind kind;
        boost::system::error_code error;
        BCommand reply;
    };

    explicit ScriptedSender(std::vector<Step> script) : m_state(std::make_shared<State>()) {
        m_state->script = std::move(script);
    }

    RetryHandle::Sender Sender() {
        return [state = m_state](const uint32_t& destination, const BCommand& command,
                                 RetryHandle::SendCompletion completion) {
            Step step;
            {
                std::lock_guard lock(state->mutex);
                state->sends.push_back({destination, command});
                const size_t index = std::min(state->sends.size() - 1, state->script.size() - 1);
                step = state->script[index];
                if (step.kind == Kind::Hold) state->held.push_back(completion);
            }
            switch (step.kind) {
                case Kind::Reply:
                    flasyncwrapper::CreateIOServiceRef()->Post(
                        [completion, step] { completion(step.error, step.reply); });
                    break;
                case Kind::ReplyInline:
                    completion(step.error, step.reply);
                    break;
                case Kind::Hold:
                case Kind::Drop:
                    break;
            }
        };
    }

    size_t SendCount() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->sends.size();
    }
    std::vector<std::pair<uint32_t, BCommand>> Sends() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->sends;
    }
    size_t HeldCount() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->held.size();
    }
    RetryHandle::SendCompletion Held(size_t index) const {
        std::lock_guard lock(m_state->mutex);
        return m_state->held.at(index);
    }
    void ClearHeld() {
        std::vector<RetryHandle::SendCompletion> held;
        {
            std::lock_guard lock(m_state->mutex);
            held.swap(m_state->held);
        }
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::vector<Step> script;
        std::vector<std::pair<uint32_t, BCommand>> sends;
        std::vector<RetryHandle::SendCompletion> held;
    };
    std::shared_ptr<State> m_state;
};

// The outcomes that callers receive, from any thread.
class Outcomes {
public:
    struct Outcome {
        boost::system::error_code error;
        BCommand reply;
    };

    RetryLogic::CallerCompletion Completion() {
        return [this](const boost::system::error_code& error, const BCommand& reply) {
            Record({error, reply});
        };
    }
    void Record(Outcome outcome) {
        std::lock_guard lock(m_mutex);
        m_outcomes.push_back(std::move(outcome));
        m_changed.notify_all();
    }
    bool WaitFor(size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_outcomes.size() >= count; });
    }
    size_t Count() const {
        std::lock_guard lock(m_mutex);
        return m_outcomes.size();
    }
    Outcome At(size_t index) const {
        std::lock_guard lock(m_mutex);
        return m_outcomes.at(index);
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Outcome> m_outcomes;
};

const std::wstring kRetrying1 =
    L"RetryHandle::HandleRetry(): Trying resend to 9 failed with error RCommand:1, retrying (2 retries "
    L"remaining) "
    L"BCmd: CC=4 CT=7";
const std::wstring kRetrying2 =
    L"RetryHandle::HandleRetry(): Trying resend to 9 failed with error RCommand:1, retrying (1 retries "
    L"remaining) "
    L"BCmd: CC=4 CT=7";

std::wstring GivingUp(const std::wstring& error, int remaining) {
    return L"RetryHandle::HandleRetry(): Trying resend to 9 failed with error " + error +
           L", not retrying (" + std::to_wstring(remaining) + L" retries would remain) BCmd: CC=4 CT=7";
}

class RetryTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        log.emplace();
        command.AddParamUInt32(1, 77);
        reply.AddParamUInt32(2, 99);
    }

    boost::asio::io_context& Io() { return flasyncwrapper::GetGlobalIOService(); }

    // Lets queued work that must not do anything run out before the test looks; time does not move.
    void Settle() { Time().Advance(std::chrono::milliseconds(0)); }

    template <typename Condition>
    bool WaitUntil(Condition condition) {
        return Time().RunUntil(condition, std::chrono::milliseconds(3000));
    }

    std::shared_ptr<TestLogic> MakeLogic(uint32_t retryCount, time_duration delay = time_duration(0, 0, 0),
                                         std::set<int> retryable = {1}) {
        return std::make_shared<TestLogic>(Io(), retryCount, delay, std::move(retryable));
    }

    // Index of the first record holding the text, or -1.
    int LineOf(const std::wstring& text) const {
        const std::vector<std::string> lines = log->Lines();
        const auto wanted = log->LinesWith(text);
        if (wanted.empty()) return -1;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == wanted.front()) return static_cast<int>(i);
        }
        return -1;
    }

    std::optional<fltest::LogCapture> log;
    // Class 4, type 7.
    BCommand command{7, 4};
    BCommand reply{8, 4};
    Outcomes outcomes;
};

TEST_F(RetryTest, FirstSendSucceeds) {
    ScriptedSender sender({{ScriptedSender::Kind::Reply, {}, reply}});
    auto logic = MakeLogic(2);
    ASSERT_NE(logic->SendWithRetry(9, command, sender.Sender(), outcomes.Completion()), nullptr);

    ASSERT_TRUE(outcomes.WaitFor(1));
    EXPECT_FALSE(outcomes.At(0).error.failed());
    EXPECT_EQ(outcomes.At(0).reply, reply);
    const auto sends = sender.Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].first, 9u);
    EXPECT_EQ(sends[0].second, command);
    // The finished handle left the registry.
    EXPECT_EQ(logic->GetHandleCount(), 0u);
    Settle();
    EXPECT_EQ(outcomes.Count(), 1u);
    EXPECT_FALSE(log->Contains(L"RetryHandle"));
}

TEST_F(RetryTest, HandleCompletionCarriesTheHandle) {
    ScriptedSender sender({{ScriptedSender::Kind::ReplyInline, {}, reply}});
    std::mutex mutex;
    std::shared_ptr<RetryHandle> reported;
    auto handle = std::make_shared<TestHandle>(
        sender.Sender(), 9, command,
        [&](const boost::system::error_code& error, const BCommand& answer,
            const std::shared_ptr<RetryHandle>& from) {
            std::lock_guard lock(mutex);
            reported = from;
            outcomes.Record({error, answer});
        },
        2, Io(), time_duration(0, 0, 0), std::set<int>{1});
    handle->Start();
    ASSERT_TRUE(outcomes.WaitFor(1));
    std::lock_guard lock(mutex);
    EXPECT_EQ(reported, handle);
    EXPECT_EQ(outcomes.At(0).reply, reply);
}

TEST_F(RetryTest, ImmediateRetriesUntilNoneRemain) {
    // Replies from another thread and replies made inside the send, on the handle's strand.
    for (const auto kind : {ScriptedSender::Kind::Reply, ScriptedSender::Kind::ReplyInline}) {
        SCOPED_TRACE(static_cast<int>(kind));
        log->Clear();
        Outcomes finished;
        ScriptedSender sender({{kind, RCommand(1), reply}});
        auto logic = MakeLogic(2);
        logic->SendWithRetry(9, command, sender.Sender(), finished.Completion());

        ASSERT_TRUE(finished.WaitFor(1));
        EXPECT_EQ(finished.At(0).error, RCommand(1));
        EXPECT_EQ(sender.SendCount(), 3u);
        for (const auto& [destination, sent] : sender.Sends()) {
            EXPECT_EQ(destination, 9u);
            EXPECT_EQ(sent, command);
        }
        const int first = LineOf(kRetrying1);
        const int second = LineOf(kRetrying2);
        const int last = LineOf(GivingUp(L"RCommand:1", 0));
        EXPECT_GE(first, 0) << log->Text();
        EXPECT_GT(second, first);
        EXPECT_GT(last, second);
        EXPECT_TRUE(log->Contains(LogLevelInfo, kRetrying1));
        EXPECT_TRUE(log->Contains(LogLevelInfo, GivingUp(L"RCommand:1", 0)));
        EXPECT_EQ(log->Count(L"RetryHandle::"), 3u);
        Settle();
        EXPECT_EQ(sender.SendCount(), 3u);
        EXPECT_EQ(finished.Count(), 1u);
    }
}

TEST_F(RetryTest, RetryThatSucceedsDeliversTheReply) {
    ScriptedSender sender(
        {{ScriptedSender::Kind::Reply, RCommand(1), {}}, {ScriptedSender::Kind::Reply, {}, reply}});
    auto logic = MakeLogic(2);
    logic->SendWithRetry(9, command, sender.Sender(), outcomes.Completion());
    ASSERT_TRUE(outcomes.WaitFor(1));
    EXPECT_FALSE(outcomes.At(0).error.failed());
    EXPECT_EQ(outcomes.At(0).reply, reply);
    EXPECT_EQ(sender.SendCount(), 2u);
    EXPECT_TRUE(log->Contains(kRetrying1));
    EXPECT_FALSE(log->Contains(L"not retrying"));
}

TEST_F(RetryTest, FinalFailuresAreHandedOnUnchanged) {
    struct Case {
        uint32_t retryCount;
        boost::system::error_code error;
        std::wstring line;
    };
    const std::vector<Case> cases = {
        // No retries at all.
        {0, RCommand(1), GivingUp(L"RCommand:1", 0)},
        // Errors the policy rejects end at once, with the count unchanged.
        {2, RCommand(2), GivingUp(L"RCommand:2", 2)},
        {2, boost::system::errc::make_error_code(boost::system::errc::timed_out),
         GivingUp(L"generic:110", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log->Clear();
        Outcomes finished;
        ScriptedSender sender({{ScriptedSender::Kind::Reply, c.error, reply}});
        auto logic = MakeLogic(c.retryCount);
        logic->SendWithRetry(9, command, sender.Sender(), finished.Completion());
        ASSERT_TRUE(finished.WaitFor(1));
        EXPECT_EQ(finished.At(0).error, c.error);
        // The failing attempt's reply travels with its error.
        EXPECT_EQ(finished.At(0).reply, reply);
        EXPECT_EQ(sender.SendCount(), 1u);
        EXPECT_TRUE(log->Contains(LogLevelInfo, c.line)) << log->Text();
        EXPECT_EQ(log->Count(L"RetryHandle::"), 1u);
    }
}

TEST_F(RetryTest, DelayedRetryWaitsThenResends) {
    ScriptedSender sender({{ScriptedSender::Kind::Reply, RCommand(1), {}}});
    auto logic = MakeLogic(1, milliseconds(40));
    logic->SendWithRetry(9, command, sender.Sender(), outcomes.Completion());
    Time().Advance(std::chrono::milliseconds(39));
    EXPECT_EQ(sender.SendCount(), 1u);
    EXPECT_EQ(outcomes.Count(), 0u);
    Time().Advance(std::chrono::milliseconds(1));
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(outcomes.At(0).error, RCommand(1));

    const auto waiting =
        L"RetryHandle::HandleRetry(): Trying resend to 9 failed with error RCommand:1, waiting "
        L"00:00:00.040000 "
        L"(1 retries remaining) BCmd: CC=4 CT=7";
    const auto resending =
        L"RetryHandle::HandleTimer(): Resending to 9, Bcmd: CC=4 CT=7, (1 retries remaining)";
    EXPECT_TRUE(log->Contains(LogLevelInfo, waiting)) << log->Text();
    EXPECT_TRUE(log->Contains(LogLevelInfo, resending));
    // The resend used up the one retry.
    EXPECT_TRUE(log->Contains(GivingUp(L"RCommand:1", 0)));
    EXPECT_LT(LineOf(waiting), LineOf(resending));
    EXPECT_LT(LineOf(resending), LineOf(GivingUp(L"RCommand:1", 0)));
    EXPECT_EQ(sender.SendCount(), 2u);
}

TEST_F(RetryTest, ShutdownWhileWaitingForTheDelayCancels) {
    ScriptedSender sender({{ScriptedSender::Kind::Reply, RCommand(1), reply}});
    auto logic = MakeLogic(2, seconds(2));
    logic->SendWithRetry(9, command, sender.Sender(), outcomes.Completion());
    const auto waiting =
        L"RetryHandle::HandleRetry(): Trying resend to 9 failed with error RCommand:1, waiting 00:00:02 "
        L"(2 retries remaining) BCmd: CC=4 CT=7";
    ASSERT_TRUE(WaitUntil([&] { return log->Contains(LogLevelInfo, waiting); })) << log->Text();
    EXPECT_EQ(outcomes.Count(), 0u);

    logic->Shutdown();
    ASSERT_TRUE(outcomes.WaitFor(1));
    EXPECT_EQ(outcomes.At(0).error, RCommand(3));
    EXPECT_EQ(outcomes.At(0).error.message(), "Cancel");
    EXPECT_EQ(outcomes.At(0).reply, BCommand());
    EXPECT_EQ(logic->GetHandleCount(), 0u);
    Settle();
    EXPECT_EQ(sender.SendCount(), 1u);
    EXPECT_EQ(outcomes.Count(), 1u);
    EXPECT_FALSE(log->Contains(L"HandleTimer"));
}

TEST_F(RetryTest, ShutdownWhileASendIsOutDropsItsLateResult) {
    ScriptedSender sender({{ScriptedSender::Kind::Hold, {}, {}}});
    auto logic = MakeLogic(2);
    logic->SendWithRetry(9, command, sender.Sender(), outcomes.Completion());
    ASSERT_TRUE(WaitUntil([&] { return sender.HeldCount() == 1; }));

    logic->Shutdown();
    ASSERT_TRUE(outcomes.WaitFor(1));
    EXPECT_EQ(outcomes.At(0).error, RCommand(3));
    EXPECT_EQ(outcomes.At(0).reply, BCommand());

    // The handle is gone; its attempt's result finds nobody.
    sender.Held(0)(RCommand(1), reply);
    sender.ClearHeld();
    Settle();
    EXPECT_EQ(sender.SendCount(), 1u);
    EXPECT_EQ(outcomes.Count(), 1u);
    EXPECT_FALSE(log->Contains(L"RetryHandle"));
}

TEST_F(RetryTest, ShutdownWhileASendIsOutAndTheHandleIsHeldReportsThatSend) {
    ScriptedSender sender({{ScriptedSender::Kind::Hold, {}, {}}});
    auto logic = MakeLogic(2);
    std::shared_ptr<RetryHandle> kept =
        logic->SendWithRetry(9, command, sender.Sender(), outcomes.Completion());
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return sender.HeldCount() == 1; }));

    logic->Shutdown();
    Settle();
    EXPECT_EQ(outcomes.Count(), 0u);

    // Stopped: a retryable failure is final.
    sender.Held(0)(RCommand(1), reply);
    ASSERT_TRUE(outcomes.WaitFor(1));
    EXPECT_EQ(outcomes.At(0).error, RCommand(1));
    EXPECT_EQ(outcomes.At(0).reply, reply);
    EXPECT_TRUE(log->Contains(LogLevelInfo, GivingUp(L"RCommand:1", 2)));
    EXPECT_EQ(sender.SendCount(), 1u);

    kept.reset();
    sender.ClearHeld();
    Settle();
    EXPECT_EQ(outcomes.Count(), 1u);
}

TEST_F(RetryTest, DroppedSendCompletionCountsAsUnknownError) {
    struct Case {
        std::set<int> retryable;
        std::wstring decision;
        boost::system::error_code final;
    };
    const std::vector<Case> cases = {
        {{1, 5},
         L"RetryHandle::HandleRetry(): Trying resend to 9 failed with error RCommand:5, retrying (2 retries "
         L"remaining) BCmd: CC=4 CT=7",
         {}},
        {{1}, GivingUp(L"RCommand:5", 2), RCommand(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decision);
        log->Clear();
        Outcomes finished;
        ScriptedSender sender(
            {{ScriptedSender::Kind::Drop, {}, {}}, {ScriptedSender::Kind::Reply, {}, reply}});
        auto logic = MakeLogic(2, time_duration(0, 0, 0), c.retryable);
        logic->SendWithRetry(9, command, sender.Sender(), finished.Completion());
        ASSERT_TRUE(finished.WaitFor(1));
        EXPECT_EQ(finished.At(0).error, c.final);

        const std::wstring critical =
            L"RetryHandle::AckHandler: got fired by Scopeguard, this should never happen! You got saved by "
            L"the "
            L"safety net";
        EXPECT_TRUE(log->Contains(LogLevelCritical, critical)) << log->Text();
        EXPECT_EQ(log->Count(critical), 1u);
        EXPECT_TRUE(log->Contains(LogLevelInfo, c.decision));
        EXPECT_LT(LineOf(critical), LineOf(c.decision));
    }
}

TEST_F(RetryTest, SendAfterShutdownIsCancelledAndNeverSent) {
    ScriptedSender sender({{ScriptedSender::Kind::Reply, {}, reply}});
    auto logic = MakeLogic(2);
    logic->Shutdown();
    EXPECT_TRUE(logic->IsStopped());

    EXPECT_EQ(logic->SendWithRetry(9, command, sender.Sender(), outcomes.Completion()), nullptr);
    // The dropped handle completes the caller at once.
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(outcomes.At(0).error, RCommand(3));
    EXPECT_EQ(outcomes.At(0).reply, BCommand());

    auto handle = std::make_shared<TestHandle>(sender.Sender(), 9, command, nullptr, 2, Io(),
                                               time_duration(0, 0, 0), std::set<int>{1});
    EXPECT_FALSE(logic->AddHandle(handle));
    EXPECT_FALSE(logic->AddHandle(nullptr));
    EXPECT_EQ(logic->GetHandleCount(), 0u);
    Settle();
    EXPECT_EQ(sender.SendCount(), 0u);
}

TEST_F(RetryTest, SendsRacingWithShutdownAllComplete) {
    // The sender never answers: only the shutdown can end a registered handle, so a handle registered behind
    // the shutdown's back would leave its caller waiting.
    ScriptedSender sender({{ScriptedSender::Kind::Hold, {}, {}}});
    auto logic = MakeLogic(2);
    constexpr int kThreads = 2;
    constexpr int kSendsPerThread = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kSendsPerThread; ++i) {
                logic->SendWithRetry(9, command, sender.Sender(), outcomes.Completion());
            }
        });
    }
    WaitUntil([&] { return sender.SendCount() >= 10; });
    logic->Shutdown();
    for (auto& thread : threads) thread.join();

    ASSERT_TRUE(outcomes.WaitFor(kThreads * kSendsPerThread)) << outcomes.Count();
    for (size_t i = 0; i < outcomes.Count(); ++i) EXPECT_EQ(outcomes.At(i).error, RCommand(3)) << i;
    EXPECT_EQ(logic->GetHandleCount(), 0u);
    sender.ClearHeld();
    Settle();
    EXPECT_EQ(outcomes.Count(), static_cast<size_t>(kThreads * kSendsPerThread));
}

TEST_F(RetryTest, ReleasingTheLogicCancelsItsHandles) {
    ScriptedSender sender({{ScriptedSender::Kind::Hold, {}, {}}});
    auto logic = MakeLogic(2);
    logic->SendWithRetry(9, command, sender.Sender(), outcomes.Completion());
    ASSERT_TRUE(WaitUntil([&] { return sender.HeldCount() == 1; }));
    logic.reset();
    ASSERT_TRUE(outcomes.WaitFor(1));
    EXPECT_EQ(outcomes.At(0).error, RCommand(3));
    sender.ClearHeld();
}

TEST_F(RetryTest, WrappedCompletionStillReachesTheCallerAfterTheLogicIsGone) {
    auto logic = MakeLogic(2);
    RetryHandle::Completion wrapped = logic->Wrap(outcomes.Completion());
    auto handle =
        std::make_shared<TestHandle>([](const uint32_t&, const BCommand&, RetryHandle::SendCompletion) {}, 9,
                                     command, nullptr, 2, Io(), time_duration(0, 0, 0), std::set<int>{1});
    logic.reset();
    wrapped(RCommand(2), reply, handle);
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(outcomes.At(0).error, RCommand(2));
    EXPECT_EQ(outcomes.At(0).reply, reply);
    // An empty caller completion is allowed.
    EXPECT_NO_THROW(MakeLogic(2)->Wrap(nullptr)({}, reply, nullptr));
}

TEST_F(RetryTest, StartAndStopNeedASharedOwner) {
    ScriptedSender sender({{ScriptedSender::Kind::Reply, {}, reply}});
    {
        TestHandle handle(
            sender.Sender(), 9, command,
            [&](const boost::system::error_code& error, const BCommand& answer,
                const std::shared_ptr<RetryHandle>& from) {
                EXPECT_EQ(from, nullptr);
                outcomes.Record({error, answer});
            },
            2, Io(), time_duration(0, 0, 0), std::set<int>{1});
        EXPECT_THROW(handle.Start(), std::bad_weak_ptr);
        EXPECT_THROW(handle.Stop(), std::bad_weak_ptr);
    }
    // Released unfinished: "Cancel".
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(outcomes.At(0).error, RCommand(3));
    Settle();
    EXPECT_EQ(sender.SendCount(), 0u);
}

TEST_F(RetryTest, EmptySenderIsRejected) {
    EXPECT_THROW(TestHandle(nullptr, 9, command, nullptr, 2, Io(), time_duration(0, 0, 0), std::set<int>{1}),
                 std::invalid_argument);
}

}  // namespace
