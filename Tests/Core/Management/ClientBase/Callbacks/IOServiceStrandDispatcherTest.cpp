#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourMandatoryOneShot.h"
#include "Core/Management/ClientBase/Callbacks/CallbackWrapper.h"
#include "Core/Management/ClientBase/Callbacks/IOServiceStrandDispatcher.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientbase::IOServiceStrandDispatcher;

class IOServiceStrandDispatcherTest : public fltest::CoreRuntime {};

TEST_F(IOServiceStrandDispatcherTest, DispatchInsideRunsInlinePostNever) {
    auto dispatcher = std::make_shared<IOServiceStrandDispatcher>();
    EXPECT_FALSE(dispatcher->IsCurrentThread());
    struct Result {
        std::atomic<bool> done{false};
        bool inside = false;
        bool dispatchedInline = false;
        bool postedInline = false;
        std::atomic<bool> postedRan{false};
    };
    auto result = std::make_shared<Result>();
    dispatcher->Post([dispatcher, result] {
        result->inside = dispatcher->IsCurrentThread();
        bool dispatched = false;
        dispatcher->Dispatch([&dispatched] { dispatched = true; });
        result->dispatchedInline = dispatched;
        auto posted = std::make_shared<bool>(false);
        dispatcher->Post([posted, result] {
            *posted = true;
            result->postedRan = true;
        });
        result->postedInline = *posted;
        result->done = true;
    });
    ASSERT_TRUE(Time().RunUntil([&] { return result->done.load(); }));
    EXPECT_TRUE(result->inside);
    EXPECT_TRUE(result->dispatchedInline);
    EXPECT_FALSE(result->postedInline);
    EXPECT_TRUE(Time().RunUntil([&] { return result->postedRan.load(); }));
}

TEST_F(IOServiceStrandDispatcherTest, WrappersPostedCallDoesNotKeepTheTrackeeAlive) {
    using Wrapper =
        flclientbase::CallbackWrapper<flclientbase::CallbackWrapperBehaviour::MandatoryOneShot, int>;
    auto dispatcher = std::make_shared<IOServiceStrandDispatcher>();
    // Holds the strand until the test has dropped the trackee.
    std::promise<void> release;
    auto gate = release.get_future().share();
    dispatcher->Post([gate] { gate.wait(); });

    auto trackee = std::make_shared<int>(0);
    std::weak_ptr<int> weakTrackee = trackee;
    auto delivered = std::make_shared<std::atomic<int>>(0);
    auto wrapper = Wrapper::Factory(
        dispatcher, trackee, [delivered](int value) { *delivered = value; }, L"X");
    (*wrapper)(9);
    trackee.reset();
    EXPECT_TRUE(weakTrackee.expired());
    release.set_value();
    ASSERT_TRUE(Time().RunUntil([&] { return delivered->load() == 9; }));
}

}  // namespace
