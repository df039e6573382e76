#include <gtest/gtest.h>

#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/InterProcess/Base/NetworkCallbackHandleBase.h"

namespace {

using flinterprocessbase::NetworkCallbackHandleBase;

TEST(NetworkCallbackHandleBaseTest, ReleaseAndDestructionEndTheRegistration) {
    flstd::DirectSignal<void()> signal;
    int calls = 0;
    NetworkCallbackHandleBase released(signal.Connect([&] { ++calls; }));
    {
        NetworkCallbackHandleBase scoped(signal.Connect([&] { calls += 10; }));
        signal.Emit();
        EXPECT_EQ(calls, 11);
    }
    signal.Emit();
    EXPECT_EQ(calls, 12);

    EXPECT_TRUE(released.IsConnected());
    released.Release();
    released.Release();
    EXPECT_FALSE(released.IsConnected());
    signal.Emit();
    EXPECT_EQ(calls, 12);
}

}  // namespace
