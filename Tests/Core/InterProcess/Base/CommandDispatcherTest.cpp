#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/Base/CommandDispatcher.h"
#include "Core/InterProcess/Base/PrioritizedHandler.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flinterprocessbase::IIpcCommandHandler;
using flinterprocessbase::INetworkIPCCommandHandler;
using flinterprocessbase::IpcCommandDispatcher;
using flinterprocessbase::NetworkCommandDispatcher;
using flinterprocessbase::PrioritizedHandler;

// A handler that writes its name to the shared call log, answers as told and may run an action first.
class NamedHandler : public IIpcCommandHandler {
public:
    NamedHandler(std::string name, fltest::CallLog& log, bool result = false)
        : m_name(std::move(name)), m_log(log), m_result(result) {}

    bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand> command) override {
        m_log.Add(m_name + ":" + std::to_string(command->GetCommandType()));
        if (m_action) m_action();
        return m_result;
    }
    void SetResult(bool result) { m_result = result; }
    void SetAction(std::function<void()> action) { m_action = std::move(action); }

private:
    std::string m_name;
    fltest::CallLog& m_log;
    bool m_result;
    std::function<void()> m_action;
};

PrioritizedHandler Entry(int32_t priority, const std::shared_ptr<IIpcCommandHandler>& handler) {
    PrioritizedHandler entry;
    entry.priority = priority;
    entry.handler = handler;
    return entry;
}

std::shared_ptr<flhelper::BCommand> Command(uint8_t type) {
    return std::make_shared<flhelper::BCommand>(type);
}

const std::wstring DuplicateLine5 =
    L"IpcCommandDispatcher::RegisterHandlerForCommand: This Handler for CommandType: 5 was already "
    L"registered";

class CommandDispatcherTest : public fltest::CoreRuntime {
protected:
    std::shared_ptr<NamedHandler> Make(const std::string& name, bool result = false) {
        return std::make_shared<NamedHandler>(name, m_calls, result);
    }
    fltest::CallLog m_calls;
    IpcCommandDispatcher m_dispatcher;
};

// Three handlers of one type at priorities 1, 1 and 4: which of them answer true decides how far the walk
// goes. Whichever priority-1 handler comes first in the set, both of that level are called.
struct PriorityCase {
    const char* name;
    bool firstOneTrue;
    bool secondOneTrue;
    bool fourTrue;
    bool fourCalled;
};

class CommandDispatcherPriorityTest : public CommandDispatcherTest,
                                      public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(CommandDispatcherPriorityTest, LowestLevelAlwaysRunsWholeAndTheNextOnlyWhileNoneTookTheCommand) {
    const auto& param = GetParam();
    auto a = Make("a", param.firstOneTrue);
    auto b = Make("b", param.secondOneTrue);
    auto four = Make("four", param.fourTrue);
    m_dispatcher.RegisterHandler({9}, Entry(4, four));
    m_dispatcher.RegisterHandler({9}, Entry(1, a));
    m_dispatcher.RegisterHandler({9}, Entry(1, b));

    EXPECT_TRUE(m_dispatcher.HandleCommand(Command(9)));

    const auto calls = m_calls.Entries();
    EXPECT_TRUE(m_calls.Contains("a:9"));
    EXPECT_TRUE(m_calls.Contains("b:9"));
    EXPECT_EQ(m_calls.Contains("four:9"), param.fourCalled);
    EXPECT_EQ(calls.size(), param.fourCalled ? 3u : 2u);
    if (param.fourCalled) {
        EXPECT_EQ(calls.back(), "four:9");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandDispatcherPriorityTest,
                         ::testing::Values(PriorityCase{"NoneTakes", false, false, false, true},
                                           PriorityCase{"FirstTakes", true, false, false, false},
                                           PriorityCase{"SecondTakes", false, true, false, false},
                                           PriorityCase{"BothTake", true, true, true, false},
                                           PriorityCase{"OnlyFourTakes", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandDispatcherTest, OneRegistrationServesEveryTypeItNames) {
    auto handler = Make("h", true);
    m_dispatcher.RegisterHandler({5, 7}, Entry(4, handler));

    EXPECT_TRUE(m_dispatcher.HandleCommand(Command(5)));
    EXPECT_TRUE(m_dispatcher.HandleCommand(Command(7)));
    EXPECT_FALSE(m_dispatcher.HandleCommand(Command(6)));
    EXPECT_EQ(m_calls.Entries(), (std::vector<std::string>{"h:5", "h:7"}));
}

TEST_F(CommandDispatcherTest, SecondRegistrationOfAHandlerForATypeIsRefusedAndKeepsTheFirstPriority) {
    fltest::LogCapture log;
    auto handler = Make("h");
    auto other = Make("other");
    m_dispatcher.RegisterHandler({5, 7}, Entry(4, handler));
    m_dispatcher.RegisterHandler({3}, Entry(3, other));
    m_dispatcher.RegisterHandler({5}, Entry(3, other));
    m_dispatcher.RegisterHandler({5}, Entry(1, handler));

    EXPECT_TRUE(log.Contains(300, DuplicateLine5));
    EXPECT_EQ(m_dispatcher.GetEntryCount(5), 2u);
    // The handler stays at 4, behind the other one at 3.
    m_dispatcher.HandleCommand(Command(5));
    EXPECT_EQ(m_calls.Entries(), (std::vector<std::string>{"other:5", "h:5"}));
}

TEST_F(CommandDispatcherTest, HandlerAtOneThenAnotherAtTwoThenTheFirstAtThreeRunsOncePerDispatch) {
    // Ordered only by "same handler is equal, else by priority", the third entry would compare unequal to
    // the first one's neighbour and slip into the set beside it.
    fltest::LogCapture log;
    auto a = Make("a");
    auto b = Make("b");
    m_dispatcher.RegisterHandler({5}, Entry(1, a));
    m_dispatcher.RegisterHandler({5}, Entry(2, b));
    m_dispatcher.RegisterHandler({5}, Entry(3, a));

    EXPECT_EQ(log.Count(DuplicateLine5), 1u);
    for (int round = 0; round < 2; ++round) {
        m_calls.Clear();
        m_dispatcher.HandleCommand(Command(5));
        EXPECT_EQ(m_calls.Entries(), (std::vector<std::string>{"a:5", "b:5"}));
    }
}

TEST_F(CommandDispatcherTest, RegistrationFromInsideAHandlerTakesEffectAtTheNextDispatch) {
    auto first = Make("first");
    auto late = Make("late");
    first->SetAction([this, &late] { m_dispatcher.RegisterHandler({5}, Entry(4, late)); });
    m_dispatcher.RegisterHandler({5}, Entry(1, first));

    m_dispatcher.HandleCommand(Command(5));
    EXPECT_EQ(m_calls.Entries(), (std::vector<std::string>{"first:5"}));

    first->SetAction({});
    m_calls.Clear();
    m_dispatcher.HandleCommand(Command(5));
    EXPECT_EQ(m_calls.Entries(), (std::vector<std::string>{"first:5", "late:5"}));
}

TEST_F(CommandDispatcherTest, HandlerMayRegisterAndDispatchAgainOnTheSameThread) {
    // A command for the own process is handled on the sending thread, so a handler's send can come back
    // into the dispatcher that is calling it, after the handler queued a registration.
    auto outer = Make("outer");
    auto inner = Make("inner");
    auto late = Make("late");
    outer->SetAction([this, &late] {
        m_dispatcher.RegisterHandler({6}, Entry(4, late));
        m_dispatcher.HandleCommand(Command(6));
    });
    m_dispatcher.RegisterHandler({5}, Entry(4, outer));
    m_dispatcher.RegisterHandler({6}, Entry(4, inner));

    EXPECT_TRUE(m_dispatcher.HandleCommand(Command(5)));
    EXPECT_EQ(m_calls.Entries(), (std::vector<std::string>{"outer:5", "inner:6"}));

    m_calls.Clear();
    m_dispatcher.HandleCommand(Command(6));
    EXPECT_EQ(m_calls.Only({"inner:6", "late:6"}).size(), 2u);
}

TEST_F(CommandDispatcherTest, DestroyedHandlerGoesAtItsTypesNextDispatchAndTheDefaultHandlerTakesOver) {
    auto gone = Make("gone", true);
    auto kept = Make("kept", true);
    auto fallback = Make("default", true);
    m_dispatcher.RegisterHandler({5}, Entry(4, gone));
    m_dispatcher.RegisterHandler({8}, Entry(4, kept));
    m_dispatcher.SetDefaultHandler(Entry(4, fallback));
    EXPECT_EQ(m_dispatcher.GetEntryCount(5), 1u);

    gone.reset();
    m_dispatcher.HandleCommand(Command(8));
    EXPECT_EQ(m_dispatcher.GetEntryCount(5), 1u);
    EXPECT_TRUE(m_dispatcher.HandleCommand(Command(5)));
    EXPECT_EQ(m_dispatcher.GetEntryCount(5), 0u);
    EXPECT_EQ(m_calls.Entries(), (std::vector<std::string>{"kept:8", "default:5"}));
}

TEST_F(CommandDispatcherTest, ResultTellsWhetherAnyHandlerRanNotWhatItAnswered) {
    // Only the default handler, answering false: still handled.
    auto fallback = Make("default", false);
    m_dispatcher.SetDefaultHandler(Entry(4, fallback));
    EXPECT_TRUE(m_dispatcher.HandleCommand(Command(5)));

    // A registered handler answering false: handled, and the default handler is not asked.
    auto refusing = Make("refusing", false);
    m_dispatcher.RegisterHandler({6}, Entry(4, refusing));
    EXPECT_TRUE(m_dispatcher.HandleCommand(Command(6)));
    EXPECT_EQ(m_calls.Entries(), (std::vector<std::string>{"default:5", "refusing:6"}));

    // Neither: the default handler is gone too.
    fallback.reset();
    EXPECT_FALSE(m_dispatcher.HandleCommand(Command(5)));
    EXPECT_FALSE(m_dispatcher.HandleCommand(nullptr));
}

TEST_F(CommandDispatcherTest, SetDefaultHandlerReplacesThePreviousOne) {
    auto first = Make("first");
    auto second = Make("second");
    m_dispatcher.SetDefaultHandler(Entry(4, first));
    m_dispatcher.SetDefaultHandler(Entry(4, second));
    m_dispatcher.HandleCommand(Command(5));
    EXPECT_EQ(m_calls.Entries(), (std::vector<std::string>{"second:5"}));
}

TEST_F(CommandDispatcherTest, NetworkDispatcherHandsEachHandlerTheSendingConnector) {
    class ConnectorHandler : public INetworkIPCCommandHandler {
    public:
        bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand>,
                              std::shared_ptr<flprocessconnector::IProcessConnector> connector) override {
            received.push_back(connector);
            return false;
        }
        std::vector<std::shared_ptr<flprocessconnector::IProcessConnector>> received;
    };
    NetworkCommandDispatcher dispatcher;
    auto first = std::make_shared<ConnectorHandler>();
    auto second = std::make_shared<ConnectorHandler>();
    flinterprocessbase::NetworkPrioritizedHandler entry;
    entry.priority = 4;
    entry.handler = first;
    dispatcher.RegisterHandler({5}, entry);
    entry.handler = second;
    dispatcher.SetDefaultHandler(entry);

    // Only the identity of the connector matters here: an aliasing pointer that shares an owner stands for
    // it.
    const auto owner = std::make_shared<int>(0);
    const std::shared_ptr<flprocessconnector::IProcessConnector> connector(
        owner, static_cast<flprocessconnector::IProcessConnector*>(nullptr));
    EXPECT_TRUE(dispatcher.HandleCommand(Command(5), connector));
    EXPECT_TRUE(dispatcher.HandleCommand(Command(6), connector));

    ASSERT_EQ(first->received.size(), 1u);
    ASSERT_EQ(second->received.size(), 1u);
    for (const auto& received : {first->received[0], second->received[0]}) {
        EXPECT_FALSE(received.owner_before(connector) || connector.owner_before(received));
    }
}

TEST_F(CommandDispatcherTest,
       DispatchesAndRegistrationsOnSeveralThreadsAtOnceNeitherDeadlockNorLoseAHandler) {
    // Handlers register further handlers while other threads dispatch and handlers die; every handler
    // registered before the threads start must be reached by every dispatch of its type.
    std::atomic<int> stableCalls{0};
    class Counting : public IIpcCommandHandler {
    public:
        Counting(std::atomic<int>& counter, std::function<void()> action = {})
            : m_counter(counter), m_action(std::move(action)) {}
        bool HandleIpcCommand(std::shared_ptr<flhelper::BCommand>) override {
            ++m_counter;
            if (m_action) m_action();
            return false;
        }

    private:
        std::atomic<int>& m_counter;
        std::function<void()> m_action;
    };
    std::atomic<int> transientCalls{0};
    auto stable = std::make_shared<Counting>(stableCalls);
    m_dispatcher.RegisterHandler({1, 2}, Entry(4, stable));
    // Registers a short-lived handler from inside the dispatch; the handler dies when the next one comes.
    std::mutex transientMutex;
    std::shared_ptr<IIpcCommandHandler> transient;
    auto registering = std::make_shared<Counting>(transientCalls, [&] {
        auto fresh = std::make_shared<Counting>(transientCalls);
        m_dispatcher.RegisterHandler({1}, Entry(2, fresh));
        std::lock_guard lock(transientMutex);
        transient = fresh;
    });
    m_dispatcher.RegisterHandler({1}, Entry(1, registering));

    constexpr int Threads = 4;
    constexpr int Rounds = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([this, t] {
            for (int round = 0; round < Rounds; ++round) {
                m_dispatcher.HandleCommand(Command(static_cast<uint8_t>(1 + (round + t) % 2)));
                if (round % 50 == 0) {
                    auto extra = std::make_shared<NamedHandler>("extra", m_calls);
                    m_dispatcher.RegisterHandler({2}, Entry(3, extra));
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(stableCalls.load(), Threads * Rounds);
    // The "extra" handlers died at once: one more dispatch applies what is pending and removes them all.
    m_dispatcher.HandleCommand(Command(2));
    EXPECT_EQ(m_dispatcher.GetEntryCount(2), 1u);
}

}  // namespace
