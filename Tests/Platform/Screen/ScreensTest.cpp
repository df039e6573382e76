#include <gtest/gtest.h>

#include <any>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Screen/Screens.h"
#include "Support/CoreRuntime.h"

namespace flplatform {
namespace {

class ScreensTest : public fltest::CoreRuntime {};

TEST_F(ScreensTest, HeadlessHasNoScreensAndScaleOne) {
    EXPECT_TRUE(Screens::List().empty());
    EXPECT_DOUBLE_EQ(Screens::HighestScaleFactor(), 1.0);
}

TEST_F(ScreensTest, HighestScaleFactorIsTheLargestOfAnyScreenAndAChangeIsPosted) {
    int posted = 0;
    auto observation = NotificationCenter::Default().AddObserver(
        Screens::kScreenParametersChangedNotification, [&](const std::any&) { ++posted; });
    Screens::SetForTests({Screen{1.0, 0, 0, 800, 600}, Screen{2.0, 800, 0, 1440, 900}, Screen{1.5}});
    EXPECT_DOUBLE_EQ(Screens::HighestScaleFactor(), 2.0);
    EXPECT_EQ(Screens::List().size(), 3u);
    EXPECT_EQ(posted, 0);
    MainLoop::Main().RunPending();
    EXPECT_EQ(posted, 1);
}

}  // namespace
}  // namespace flplatform
