#include <gtest/gtest.h>

#include <thread>

#include "Core/Helper/MainThread/MainThreadCheck.h"
#include "Support/CoreRuntime.h"

namespace {

class MainThreadCheckTest : public fltest::CoreRuntime {};

TEST_F(MainThreadCheckTest, PassesOnTheMainThread) { FL_DCHECK_RUN_ON_MAIN(); }

TEST_F(MainThreadCheckTest, EndsTheProcessOnAWorker) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            std::thread worker([] { FL_DCHECK_RUN_ON_MAIN(); });
            worker.join();
        },
        "MainThreadCheckTest.cpp:[0-9]+: not on the main thread");
}

}  // namespace
