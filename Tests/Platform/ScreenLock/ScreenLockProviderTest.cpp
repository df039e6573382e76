#include <gtest/gtest.h>

#include <vector>

#include "Platform/ScreenLock/ScreenLockProvider.h"

namespace {

using flplatform::ScreenLockProvider;

class ScreenLockProviderTest : public ::testing::Test {
protected:
    void SetUp() override { ScreenLockProvider::Global().ResetForTests(); }
    void TearDown() override { ScreenLockProvider::Global().ResetForTests(); }
};

TEST_F(ScreenLockProviderTest, SystemGivesNoLockInformation) {
    EXPECT_FALSE(ScreenLockProvider::Global().QueryLocked().has_value());
}

TEST_F(ScreenLockProviderTest, NotificationsReachSubscribersUntilTheyUnsubscribe) {
    ScreenLockProvider& provider = ScreenLockProvider::Global();
    std::vector<bool> first;
    std::vector<bool> second;
    const auto a = provider.Subscribe([&](bool locked) { first.push_back(locked); });
    const auto b = provider.Subscribe([&](bool locked) { second.push_back(locked); });
    EXPECT_NE(a, b);
    EXPECT_EQ(0u, provider.Subscribe({}));

    provider.PostNotificationForTests(true);
    EXPECT_EQ(std::optional<bool>(true), provider.QueryLocked());
    provider.PostNotificationForTests(true);  // repeats are delivered too
    provider.Unsubscribe(a);
    provider.Unsubscribe(12345);
    provider.PostNotificationForTests(false);

    EXPECT_EQ((std::vector<bool>{true, true}), first);
    EXPECT_EQ((std::vector<bool>{true, true, false}), second);
    EXPECT_EQ(std::optional<bool>(false), provider.QueryLocked());
}

TEST_F(ScreenLockProviderTest, ListenerMayUnsubscribeItselfWhileNotified) {
    ScreenLockProvider& provider = ScreenLockProvider::Global();
    int calls = 0;
    ScreenLockProvider::Subscription self = 0;
    self = provider.Subscribe([&](bool) {
        ++calls;
        provider.Unsubscribe(self);
    });
    provider.PostNotificationForTests(true);
    provider.PostNotificationForTests(false);
    EXPECT_EQ(1, calls);
}

TEST_F(ScreenLockProviderTest, InjectedStateIsAnswered) {
    ScreenLockProvider& provider = ScreenLockProvider::Global();
    provider.SetLockStateForTests(true);
    EXPECT_EQ(std::optional<bool>(true), provider.QueryLocked());
    provider.SetLockStateForTests(std::nullopt);
    EXPECT_FALSE(provider.QueryLocked().has_value());
}

}  // namespace
