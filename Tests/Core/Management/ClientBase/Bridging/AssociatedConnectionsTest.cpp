#include <gtest/gtest.h>

#include <array>
#include <boost/signals2/signal.hpp>
#include <future>
#include <memory>
#include <thread>

#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Management/ClientBase/Bridging/AssociatedConnections.h"
#include "Core/Management/ClientBase/Bridging/FLSignalConnectionWrapper.h"
#include "Core/Management/ClientBase/Bridging/SignalsConnection.h"

namespace {

using namespace flclientbase;

class ViewObject : public ConnectionSetOwner {};

TEST(AssociatedConnectionsTest, OwnerDisconnectsBothKindsWhenDestroyed) {
    boost::signals2::signal<void()> boostSignal;
    flstd::DirectSignal<void()> coreSignal;
    int boostCalls = 0;
    int coreCalls = 0;
    auto owner = std::make_unique<ViewObject>();
    AttachSignalsConnection(*owner, boostSignal.connect([&] { ++boostCalls; }));
    flstd::SignalConnection handle = coreSignal.Connect([&] { ++coreCalls; });
    AttachSignalConnectionWrapper(*owner, std::move(handle));
    EXPECT_FALSE(handle.IsConnected()) << "the handle was taken over";
    EXPECT_EQ(GetAssociatedConnectionSet(*owner).count(), 2u);

    boostSignal();
    coreSignal.Emit();
    EXPECT_EQ(boostCalls, 1);
    EXPECT_EQ(coreCalls, 1);

    owner.reset();
    boostSignal();
    coreSignal.Emit();
    EXPECT_EQ(boostCalls, 1);
    EXPECT_EQ(coreCalls, 1);
}

TEST(AssociatedConnectionsTest, DisconnectTwiceIsHarmless) {
    boost::signals2::signal<void()> boostSignal;
    flstd::DirectSignal<void()> coreSignal;
    int calls = 0;
    auto boostHolder =
        SignalsConnection::signalsConnectionWithConnection(boostSignal.connect([&] { ++calls; }));
    FLSignalConnectionWrapper coreHolder(coreSignal.Connect([&] { ++calls; }));
    for (int i = 0; i < 2; ++i) {
        boostHolder->disconnectConnection();
        coreHolder.disconnectConnection();
    }
    boostSignal();
    coreSignal.Emit();
    EXPECT_EQ(calls, 0);
    boostHolder.reset();  // and once more from the destructor
}

TEST(AssociatedConnectionsTest, ConcurrentFirstUsersGetTheSameSet) {
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        ViewObject owner;
        std::promise<void> go;
        auto start = go.get_future().share();
        std::array<AssociatedConnectionSet*, 2> seen{};
        std::thread first([&] {
            start.wait();
            seen[0] = &GetAssociatedConnectionSet(owner);
        });
        std::thread second([&] {
            start.wait();
            seen[1] = &GetAssociatedConnectionSet(owner);
        });
        go.set_value();
        first.join();
        second.join();
        ASSERT_EQ(seen[0], seen[1]) << "round " << round;
        ASSERT_EQ(seen[0], &GetAssociatedConnectionSet(owner));
    }
}

}  // namespace
