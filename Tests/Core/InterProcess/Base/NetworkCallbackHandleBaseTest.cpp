#include <gtest/gtest.h>

#include <memory>

#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/InterProcess/Base/NetworkCallbackHandleBase.h"

namespace {

using flinterprocessbase::NetworkCallbackHandleBase;

std::shared_ptr<void> Held(flstd::SignalConnection connection) {
    return std::make_shared<flstd::SignalConnection>(std::move(connection));
}

TEST(NetworkCallbackHandleBaseTest, ReleaseAndDestructionDropTheReference) {
    flstd::DirectSignal<void()> signal;
    int calls = 0;
    NetworkCallbackHandleBase released(Held(signal.Connect([&] { ++calls; })));
    {
        NetworkCallbackHandleBase scoped(Held(signal.Connect([&] { calls += 10; })));
        signal.Emit();
        EXPECT_EQ(calls, 11);
    }
    signal.Emit();
    EXPECT_EQ(calls, 12);

    EXPECT_TRUE(released.HoldsReference());
    released.Release();
    released.Release();
    EXPECT_FALSE(released.HoldsReference());
    signal.Emit();
    EXPECT_EQ(calls, 12);
}

// The handle is the only owner it needs to be: a reference shared with others stays alive for them.
TEST(NetworkCallbackHandleBaseTest, ReleaseDropsOnlyTheHandlesShare) {
    auto shared = std::make_shared<int>(7);
    std::weak_ptr<int> watch = shared;
    NetworkCallbackHandleBase handle(shared);
    handle.Release();
    EXPECT_FALSE(watch.expired());
    shared.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
