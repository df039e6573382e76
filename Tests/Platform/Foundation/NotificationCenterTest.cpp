#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/MainQueue/MainLoop.h"

namespace flplatform {
namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    MainLoop loop;
    NotificationCenter center{loop};
    std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, DeliversOnTheLoopToTheObserversOfTheName) {
    auto first = center.AddObserver("A", [this](const std::any& object) {
        heard.push_back("first:" + std::to_string(std::any_cast<uint32_t>(object)));
    });
    auto second = center.AddObserver("A", [this](const std::any&) { heard.push_back("second"); });
    auto other = center.AddObserver("B", [this](const std::any&) { heard.push_back("other"); });

    center.Post("A", uint32_t{7});
    EXPECT_TRUE(heard.empty()) << "nothing is delivered before the loop runs";
    loop.RunPending();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:7", "second"}));
}

TEST_F(NotificationCenterTest, PostFromAnotherThreadIsDeliveredOnTheLoopThread) {
    std::thread::id deliveredOn;
    auto observation =
        center.AddObserver("A", [&](const std::any&) { deliveredOn = std::this_thread::get_id(); });
    std::thread poster([&] { center.Post("A"); });
    poster.join();
    loop.RunPending();
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST_F(NotificationCenterTest, EndedObservationsHearNothing) {
    auto kept = center.AddObserver("A", [this](const std::any&) { heard.push_back("kept"); });
    auto dropped = center.AddObserver("A", [this](const std::any&) { heard.push_back("dropped"); });
    center.Post("A");
    dropped.Reset();
    loop.RunPending();
    EXPECT_EQ(heard, (std::vector<std::string>{"kept"}));

    // An observer that ends a later one during the same delivery keeps that one from being called.
    NotificationCenter::Observation later;
    auto remover = center.AddObserver("C", [&](const std::any&) {
        heard.push_back("remover");
        later.Reset();
    });
    later = center.AddObserver("C", [this](const std::any&) { heard.push_back("later"); });
    heard.clear();
    center.Post("C");
    loop.RunPending();
    EXPECT_EQ(heard, (std::vector<std::string>{"remover"}));
}

TEST_F(NotificationCenterTest, EmptyCallbackRegistersNothingAndADeadCentreDeliversNothing) {
    EXPECT_FALSE(center.AddObserver("A", {}));
    MainLoop ownLoop;
    NotificationCenter::Observation outliving;
    {
        NotificationCenter shortLived(ownLoop);
        outliving = shortLived.AddObserver("A", [this](const std::any&) { heard.push_back("late"); });
        shortLived.Post("A");
    }
    ownLoop.RunPending();
    outliving.Reset();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace flplatform
