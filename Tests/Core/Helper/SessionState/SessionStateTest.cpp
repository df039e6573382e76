#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/SessionState/OSSessionStateOSX.h"
#include "Core/Helper/SessionState/ScreenLockStateObserver.h"
#include "Core/Helper/SessionState/SessionEventCodes.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/ScreenLock/ScreenLockProvider.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::ScreenLockProvider;
using flsystem::ScreenLockStateObserver;

class SessionStateTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        ScreenLockProvider::Global().ResetForTests();
    }
    void TearDown() override {
        flplatform::SetConsoleSeatFileForTests("");
        ScreenLockProvider::Global().ResetForTests();
        CoreRuntime::TearDown();
    }

    // Makes the login manager's seat record name this console user (no line: nobody at the console).
    void SetConsoleUser(const std::string& activeUidLine) {
        const std::string path = Home() + "/seat0";
        std::ofstream(path) << "# This is private data. Do not parse.\nSTATE=online\n" << activeUidLine;
        flplatform::SetConsoleSeatFileForTests(path);
    }
};

TEST_F(SessionStateTest, RootProcessIsLoggedOnOnlyWhileSomeoneElseOwnsTheConsole) {
    if (getuid() != 0) GTEST_SKIP() << "needs a process owned by root";
    const auto state = flsystem::CreateOSSessionState();

    SetConsoleUser("ACTIVE_UID=0\n");
    EXPECT_FALSE(state->IsLoggedOn());
    SetConsoleUser("ACTIVE_UID=1000\n");
    EXPECT_TRUE(state->IsLoggedOn());
    SetConsoleUser("");
    EXPECT_TRUE(state->IsLoggedOn());  // nobody known at the console: not root's console
}

TEST_F(SessionStateTest, NonRootProcessIsAlwaysLoggedOn) {
    // Root owns the console in every case.
    SetConsoleUser("ACTIVE_UID=0\n");
    if (getuid() != 0) {
        EXPECT_TRUE(flsystem::CreateOSSessionState()->IsLoggedOn());
        return;
    }
    // Running as root: ask from a child that gave up root.
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        _exit(flsystem::OSSessionStateOSX().IsLoggedOn() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "1: not logged on, 2: could not drop root";
}

TEST_F(SessionStateTest, ScreenLockFollowsTheSystemAndIsUnlockedWithoutInformation) {
    const auto state = flsystem::CreateOSSessionState();
    EXPECT_FALSE(state->IsScreenLocked());
    EXPECT_FALSE(ScreenLockStateObserver::queryCGSessionScreenLocked());

    ScreenLockProvider::Global().SetLockStateForTests(true);
    EXPECT_TRUE(state->IsScreenLocked());
    ScreenLockProvider::Global().SetLockStateForTests(false);
    EXPECT_FALSE(state->IsScreenLocked());
}

TEST_F(SessionStateTest, EventCodes) {
    EXPECT_EQ(5, flsystem::LoggedOnToSessionEventCode(true));
    EXPECT_EQ(6, flsystem::LoggedOnToSessionEventCode(false));
    EXPECT_EQ(7, flsystem::ScreenLockedToSessionEventCode(true));
    EXPECT_EQ(8, flsystem::ScreenLockedToSessionEventCode(false));
}

TEST_F(SessionStateTest, ObserverStartsAtTheQueriedState) {
    ScreenLockProvider::Global().SetLockStateForTests(true);
    ScreenLockStateObserver locked;
    EXPECT_TRUE(locked.screenLocked());

    ScreenLockProvider::Global().SetLockStateForTests(std::nullopt);
    ScreenLockStateObserver unknown;
    EXPECT_FALSE(unknown.screenLocked());
}

TEST_F(SessionStateTest, ObserverCallsBackOnRealChangesOnly) {
    ScreenLockStateObserver observer;
    std::vector<bool> calls;
    observer.setCallback([&](bool locked) { calls.push_back(locked); });

    ScreenLockProvider& provider = ScreenLockProvider::Global();
    provider.PostNotificationForTests(true);
    provider.PostNotificationForTests(true);  // already locked: no call
    EXPECT_EQ((std::vector<bool>{true}), calls);
    EXPECT_TRUE(observer.screenLocked());

    provider.PostNotificationForTests(false);
    provider.PostNotificationForTests(false);
    provider.PostNotificationForTests(true);
    provider.PostNotificationForTests(false);
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), calls);
    EXPECT_FALSE(observer.screenLocked());

    // The notification handlers and the setter behave the same.
    observer.screenIsLockedNotification();
    observer.setScreenLocked(true);
    observer.screenIsUnLockedNotification();
    EXPECT_EQ((std::vector<bool>{true, false, true, false, true, false}), calls);
}

TEST_F(SessionStateTest, ObserverWithoutCallbackStillFollowsAndDestroyedOneHearsNothing) {
    std::vector<bool> calls;
    {
        ScreenLockStateObserver observer;
        ScreenLockProvider::Global().PostNotificationForTests(true);
        EXPECT_TRUE(observer.screenLocked());
        observer.setCallback([&](bool locked) { calls.push_back(locked); });
        EXPECT_TRUE(observer.callback());
        ScreenLockProvider::Global().PostNotificationForTests(false);
    }
    ScreenLockProvider::Global().PostNotificationForTests(true);
    EXPECT_EQ((std::vector<bool>{false}), calls);
}

TEST_F(SessionStateTest, CallbackMayUseTheObserver) {
    ScreenLockStateObserver observer;
    std::vector<bool> seen;
    observer.setCallback([&](bool) {
        seen.push_back(observer.screenLocked());
        observer.setCallback(nullptr);  // one call is enough
    });
    ScreenLockProvider::Global().PostNotificationForTests(true);
    ScreenLockProvider::Global().PostNotificationForTests(false);
    EXPECT_EQ((std::vector<bool>{true}), seen);
    EXPECT_FALSE(observer.callback());
}

}  // namespace
