#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Core/Helper/EventHub/CEventHub.h"
#include "Core/Settings/Shared/InstantSupportCodeObserver.h"
#include "Support/CoreRuntime.h"

namespace {

using flinstantsupport::InstantSupportCodeObserver;

class InstantSupportCodeObserverTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flshared::CEventHub::ResetForTests();
        fltest::CoreRuntime::TearDown();
    }
};

TEST_F(InstantSupportCodeObserverTest, KeepsTheHubItWasMadeWith) {
    const auto hub = flshared::CEventHub::GetInstance();
    ASSERT_TRUE(hub);
    const auto observer = InstantSupportCodeObserver::Create(hub);
    ASSERT_TRUE(observer);
    EXPECT_EQ(observer->GetEventHub(), hub);
    // The application keeps it by weak reference to the observer interface.
    const std::weak_ptr<flinstantsupport::IInstantSupportObserver> kept = observer;
    EXPECT_FALSE(kept.expired());
}

TEST_F(InstantSupportCodeObserverTest, NoHubIsRefused) {
    EXPECT_THROW(InstantSupportCodeObserver::Create(nullptr), std::invalid_argument);
}

}  // namespace
