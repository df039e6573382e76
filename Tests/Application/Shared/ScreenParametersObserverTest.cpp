#include <gtest/gtest.h>

#include <vector>

#include "Application/Shared/ScreenGeometry.h"
#include "Application/Shared/ScreenParametersObserver.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Screen/Screens.h"
#include "Support/CoreRuntime.h"

namespace flshared {
namespace {

using flplatform::Screen;
using flplatform::Screens;

class ScreenParametersObserverTest : public fltest::CoreRuntime {};

TEST_F(ScreenParametersObserverTest, ReadsTheScaleAtStartAndFollowsEveryScreenChange) {
    Screens::SetForTests({Screen{2.0}});
    flplatform::MainLoop::Main().RunPending();
    ScreenParametersObserver observer;
    EXPECT_DOUBLE_EQ(observer.ScaleFactor().Get(), 2.0);

    std::vector<double> values;
    auto connection =
        observer.ScaleFactor().Connect([&](double, double now) { values.push_back(now); }, false);
    Screens::SetForTests({Screen{1.0}});
    EXPECT_TRUE(values.empty()) << "the change arrives through the main loop";
    flplatform::MainLoop::Main().RunPending();
    EXPECT_EQ(values, (std::vector<double>{1.0}));
}

TEST_F(ScreenParametersObserverTest, AReleasedObserverHearsNothing) {
    auto observer = std::make_unique<ScreenParametersObserver>();
    Screens::SetForTests({Screen{2.0}});
    observer.reset();
    EXPECT_EQ(flplatform::MainLoop::Main().RunPending(), 1u);  // delivered to nobody, without a crash
}

TEST_F(ScreenParametersObserverTest, FirstScreenVisibleRectTruncatesItsEdges) {
    EXPECT_TRUE(GetFirstScreenVisibleRect().IsEmpty()) << "no screen";
    Screens::SetForTests({Screen{2.0, 0.0, 23.0, 1440.0, 877.0}, Screen{1.0, 1440.0, 0.0, 800.0, 600.0}});
    EXPECT_EQ(GetFirstScreenVisibleRect(), (Rect{0, 23, 1440, 900}));
    Screens::SetForTests({Screen{1.0, 10.7, 5.9, 100.6, 50.2}});
    const Rect rect = GetFirstScreenVisibleRect();
    EXPECT_EQ(rect, (Rect{10, 5, 111, 56}));
    EXPECT_EQ(rect.GetDimensions(), (Dimensions{101, 51}));
}

}  // namespace
}  // namespace flshared
