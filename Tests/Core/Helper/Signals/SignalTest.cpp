#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Helper/Signals/SignalConnection.h"

namespace {

using flstd::DirectSignal;
using flstd::SignalConnection;

TEST(SignalTest, SlotsRunInConnectionOrderWithTheArguments) {
    DirectSignal<void(int, const std::string&)> signal;
    std::vector<std::string> calls;
    auto first =
        signal.Connect([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    auto second =
        signal.Connect([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    auto third =
        signal.Connect([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });

    signal.Emit(7, "x");

    EXPECT_EQ((std::vector<std::string>{"a7x", "b7x", "c7x"}), calls);
    EXPECT_TRUE(first.IsConnected());
}

TEST(SignalTest, EmitWithoutSlotsDoesNothing) {
    DirectSignal<void()> signal;
    signal.Emit();
    EXPECT_EQ(0u, signal.SlotListSize());
}

// Dropping a handle ends the subscription; the signal forgets the dead reference at its next emission or
// connect, whichever comes first.
TEST(SignalTest, DroppedConnectionIsNotCalledAndTheListShrinks) {
    for (const bool pruneByEmit : {true, false}) {
        SCOPED_TRACE(pruneByEmit ? "pruned by Emit" : "pruned by Connect");
        DirectSignal<void(int)> signal;
        int keptCalls = 0;
        int droppedCalls = 0;
        auto kept = signal.Connect([&](int) { ++keptCalls; });
        auto dropped = signal.Connect([&](int) { ++droppedCalls; });
        signal.Emit(1);
        ASSERT_EQ(2u, signal.SlotListSize());

        dropped = SignalConnection();
        EXPECT_EQ(2u, signal.SlotListSize());  // nothing touched the list yet

        SignalConnection later;
        if (pruneByEmit) {
            signal.Emit(2);
            EXPECT_EQ(1u, signal.SlotListSize());
        } else {
            later = signal.Connect([](int) {});
            EXPECT_EQ(2u, signal.SlotListSize());  // the dead one left, the new one came
            signal.Emit(2);
        }
        EXPECT_EQ(2, keptCalls);
        EXPECT_EQ(1, droppedCalls);
    }
}

TEST(SignalTest, DisconnectThroughTheHandleEndsTheSubscription) {
    DirectSignal<void()> signal;
    int calls = 0;
    auto connection = signal.Connect([&] { ++calls; });
    connection.Disconnect();
    connection.Disconnect();  // a second time does nothing

    signal.Emit();

    EXPECT_EQ(0, calls);
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_FALSE(static_cast<bool>(connection));
}

TEST(SignalTest, MovedHandleKeepsTheSubscriptionAndAssigningEndsTheOldOne) {
    DirectSignal<void()> signal;
    int firstCalls = 0;
    int secondCalls = 0;
    auto first = signal.Connect([&] { ++firstCalls; });
    SignalConnection moved(std::move(first));
    signal.Emit();
    EXPECT_EQ(1, firstCalls);

    moved = signal.Connect([&] { ++secondCalls; });
    signal.Emit();
    EXPECT_EQ(1, firstCalls);
    EXPECT_EQ(1, secondCalls);
}

// After DisconnectAll (or the signal's destruction) the handles are inert: they still own their slots, but no
// emission reaches them.
TEST(SignalTest, DisconnectAllMakesHandlesInert) {
    DirectSignal<void()> signal;
    int calls = 0;
    auto a = signal.Connect([&] { ++calls; });
    auto b = signal.Connect([&] { ++calls; });

    signal.DisconnectAll();
    signal.Emit();

    EXPECT_EQ(0, calls);
    EXPECT_EQ(0u, signal.SlotListSize());
    EXPECT_FALSE(a.IsConnected());
    EXPECT_FALSE(b.IsConnected());

    // The signal itself stays usable.
    auto c = signal.Connect([&] { ++calls; });
    signal.Emit();
    EXPECT_EQ(1, calls);
}

TEST(SignalTest, DestroyingTheSignalMakesHandlesInert) {
    SignalConnection connection;
    int calls = 0;
    {
        DirectSignal<void()> signal;
        connection = signal.Connect([&] { ++calls; });
        EXPECT_TRUE(connection.IsConnected());
    }
    EXPECT_FALSE(connection.IsConnected());
    connection.Disconnect();  // outliving the signal is harmless
    EXPECT_EQ(0, calls);
}

TEST(SignalTest, SlotConnectedDuringAnEmissionRunsFromTheNextEmissionOn) {
    DirectSignal<void()> signal;
    std::vector<std::string> calls;
    SignalConnection added;
    auto first = signal.Connect([&] {
        calls.push_back("first");
        if (!added) added = signal.Connect([&] { calls.push_back("added"); });
    });

    signal.Emit();
    EXPECT_EQ((std::vector<std::string>{"first"}), calls);

    signal.Emit();
    EXPECT_EQ((std::vector<std::string>{"first", "first", "added"}), calls);
}

// A slot whose handle is dropped during the emission is gone and is skipped; one that is only disconnected
// (DisconnectAll) still exists and runs once more in the emission that already took it.
TEST(SignalTest, DisconnectingDuringAnEmission) {
    DirectSignal<void()> signal;
    std::vector<std::string> calls;
    SignalConnection second;
    SignalConnection third;
    auto first = signal.Connect([&] {
        calls.push_back("first");
        second.Disconnect();
        signal.DisconnectAll();
    });
    second = signal.Connect([&] { calls.push_back("second"); });
    third = signal.Connect([&] { calls.push_back("third"); });

    signal.Emit();
    signal.Emit();

    EXPECT_EQ((std::vector<std::string>{"first", "third"}), calls);
}

// The emission holds the slot while it runs, so a slot may end its own subscription (its function object
// must survive the call) and may emit the same signal again without a deadlock.
TEST(SignalTest, SlotMayDropItsOwnHandleAndEmitAgainWhileRunning) {
    DirectSignal<void(int)> signal;
    std::vector<int> seen;
    SignalConnection self;
    auto state = std::make_shared<std::string>("captured state");
    self = signal.Connect([&, state](int depth) {
        seen.push_back(depth);
        if (depth == 0) {
            signal.Emit(1);
            self.Disconnect();
            EXPECT_EQ("captured state", *state);  // still alive although the handle is gone
        }
    });
    state.reset();

    signal.Emit(0);
    signal.Emit(5);

    EXPECT_EQ((std::vector<int>{0, 1}), seen);
    EXPECT_EQ(0u, signal.SlotListSize());
}

TEST(SignalTest, EmitOnceReachesEachSlotOnceAndDisconnectsIt) {
    DirectSignal<void(int)> signal;
    std::vector<int> early;
    std::vector<int> late;
    auto a = signal.Connect([&](int v) { early.push_back(v); });

    signal.EmitOnce(1);
    auto b = signal.Connect([&](int v) { late.push_back(v); });
    signal.EmitOnce(2);
    signal.Emit(3);

    EXPECT_EQ((std::vector<int>{1}), early);
    EXPECT_EQ((std::vector<int>{2}), late);
    EXPECT_FALSE(a.IsConnected());
    EXPECT_FALSE(b.IsConnected());
}

// A slot that an ordinary emission already reached is skipped by a one-shot emission (it was invoked before)
// but still disconnected by it.
TEST(SignalTest, EmitOnceSkipsSlotsAlreadyInvoked) {
    DirectSignal<void()> signal;
    int calls = 0;
    auto connection = signal.Connect([&] { ++calls; });
    signal.Emit();
    signal.EmitOnce();
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(connection.IsConnected());
}

TEST(SignalTest, EmptyFunctionThrowsBadFunctionCallWhenReached) {
    DirectSignal<void()> signal;
    auto connection = signal.Connect(std::function<void()>());
    EXPECT_THROW(signal.Emit(), std::bad_function_call);
}

TEST(SignalTest, MoveConstructionTakesTheSlots) {
    DirectSignal<void()> source;
    int calls = 0;
    auto connection = source.Connect([&] { ++calls; });

    DirectSignal<void()> target(std::move(source));
    target.Emit();
    source.Emit();  // NOLINT(bugprone-use-after-move): the moved-from signal is empty but usable

    EXPECT_EQ(1, calls);
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_EQ(0u, source.SlotListSize());
}

TEST(SignalTest, MoveAssignmentDisconnectsTheOldSlotsAndTakesTheOthers) {
    DirectSignal<void()> source;
    DirectSignal<void()> target;
    int sourceCalls = 0;
    int targetCalls = 0;
    auto fromSource = source.Connect([&] { ++sourceCalls; });
    auto fromTarget = target.Connect([&] { ++targetCalls; });

    target = std::move(source);
    target.Emit();

    EXPECT_EQ(1, sourceCalls);
    EXPECT_EQ(0, targetCalls);
    EXPECT_FALSE(fromTarget.IsConnected());
    EXPECT_TRUE(fromSource.IsConnected());
}

// Emissions, connects and disconnects from several threads at once: every slot that stays connected all the
// time sees every emission, and nothing crashes (the sanitizers watch the rest).
TEST(SignalTest, ConcurrentEmitConnectAndDisconnect) {
    DirectSignal<void(int)> signal;
    std::atomic<int> stableCalls{0};
    auto stable = signal.Connect([&](int) { stableCalls.fetch_add(1); });

    constexpr int kEmitters = 3;
    constexpr int kEmissions = 300;
    std::atomic<bool> stop{false};
    std::thread churner([&] {
        while (!stop.load()) {
            auto temporary = signal.Connect([](int) {});
            signal.Emit(0);
            temporary.Disconnect();
        }
    });
    std::vector<std::thread> emitters;
    for (int i = 0; i < kEmitters; ++i) {
        emitters.emplace_back([&] {
            for (int n = 0; n < kEmissions; ++n) signal.Emit(n);
        });
    }
    for (auto& emitter : emitters) emitter.join();
    stop.store(true);
    churner.join();

    EXPECT_GE(stableCalls.load(), kEmitters * kEmissions);
    EXPECT_LE(signal.SlotListSize(), 2u);
}

}  // namespace
