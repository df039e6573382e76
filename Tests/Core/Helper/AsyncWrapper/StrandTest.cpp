#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/error.hpp>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AsyncTestSupport.h"
#include "Core/Helper/AsyncWrapper/AsioDeadlineTimerFactory.h"
#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/AsyncWrapper/StrandPostWrapper.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flasynctest;
using flasyncwrapper::AsioStrand;
using flasyncwrapper::IStrand;

class StrandTest : public fltest::CoreRuntime {
protected:
    std::shared_ptr<IStrand> MakeStrand() {
        return std::make_shared<AsioStrand>(flasyncwrapper::GetGlobalIOService());
    }
};

TEST_F(StrandTest, DispatchInsideTheStrandRunsInlineAndPostNever) {
    auto strand = MakeStrand();
    struct Result {
        std::atomic<bool> done{false};
        bool dispatchedInline = false;
        bool copiedDispatchInline = false;
        bool postedInline = false;
        bool insideStrand = false;
        std::atomic<int> postedRan{0};
    };
    auto result = std::make_shared<Result>();
    strand->Post([strand, result] {
        result->insideStrand = strand->RunningInThisThread();
        bool dispatched = false;
        strand->Dispatch([&dispatched] { dispatched = true; });
        result->dispatchedInline = dispatched;

        bool copied = false;
        const IStrand::Call copiedCall = [&copied] { copied = true; };
        strand->Dispatch(copiedCall);
        result->copiedDispatchInline = copied;

        auto ran = std::make_shared<bool>(false);
        strand->Post([ran, result] {
            *ran = true;
            ++result->postedRan;
        });
        const IStrand::Call copiedPost = [result] { ++result->postedRan; };
        strand->Post(copiedPost);
        result->postedInline = *ran;
        result->done = true;
    });
    ASSERT_TRUE(Time().RunUntil([&] { return result->done.load(); }));
    EXPECT_TRUE(result->insideStrand);
    EXPECT_TRUE(result->dispatchedInline);
    EXPECT_TRUE(result->copiedDispatchInline);
    EXPECT_FALSE(result->postedInline);
    EXPECT_TRUE(Time().RunUntil([&] { return result->postedRan == 2; }));
}

TEST_F(StrandTest, DispatchFromOutsideRunsLaterOnAWorker) {
    auto strand = MakeStrand();
    EXPECT_FALSE(strand->RunningInThisThread());
    const auto mainThread = std::this_thread::get_id();
    auto ranOnMain = std::make_shared<std::atomic<bool>>(false);
    auto insideStrand = std::make_shared<std::atomic<bool>>(false);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    strand->Dispatch([=] {
        *ranOnMain = std::this_thread::get_id() == mainThread;
        *insideStrand = strand->RunningInThisThread();
        *ran = true;
    });
    ASSERT_TRUE(Time().RunUntil([&] { return ran->load(); }));
    EXPECT_FALSE(*ranOnMain);
    EXPECT_TRUE(*insideStrand);
}

TEST_F(StrandTest, AnotherStrandIsNotRunningInThisThread) {
    auto first = MakeStrand();
    auto second = MakeStrand();
    auto answer = std::make_shared<std::atomic<int>>(-1);
    first->Post([=] { *answer = second->RunningInThisThread() ? 1 : 0; });
    ASSERT_TRUE(Time().RunUntil([&] { return answer->load() != -1; }));
    EXPECT_EQ(answer->load(), 0);
}

TEST_F(StrandTest, PostsFromFourThreadsNeverOverlapAndKeepEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 400;
    auto strand = MakeStrand();
    struct Shared {
        std::atomic<int> inside{0};
        std::atomic<int> overlaps{0};
        std::atomic<int> done{0};
        std::vector<std::vector<int>> order = std::vector<std::vector<int>>(kThreads);  // only on the strand
    };
    auto shared = std::make_shared<Shared>();
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([=] {
            for (int i = 0; i < kPerThread; ++i) {
                strand->Post([=] {
                    if (shared->inside.fetch_add(1) != 0) ++shared->overlaps;
                    shared->order[t].push_back(i);
                    // Now and then a longer handler, to widen the window for an overlap.
                    if (i % 50 == 0) {
                        for (int k = 0; k < 200; ++k) std::this_thread::yield();
                    }
                    shared->inside.fetch_sub(1);
                    ++shared->done;
                });
            }
        });
    }
    for (auto& poster : posters) poster.join();
    ASSERT_TRUE(Time().RunUntil([&] { return shared->done == kThreads * kPerThread; }));
    EXPECT_EQ(shared->overlaps.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(shared->order[t].size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(shared->order[t][i], i) << "thread " << t;
    }
}

TEST_F(StrandTest, WrapperPostsACopyOfTheArgumentsOntoTheStrand) {
    auto strand = MakeStrand();
    struct Seen {
        std::mutex mutex;
        std::vector<std::string> texts;
        std::atomic<int> calls{0};
        std::atomic<int> onStrand{0};
        std::atomic<int> onMain{0};
    };
    auto seen = std::make_shared<Seen>();
    const auto mainThread = std::this_thread::get_id();
    auto wrapper = flasyncwrapper::WrapForStrand(strand, [=](const std::string& text, int number) {
        std::lock_guard lock(seen->mutex);
        seen->texts.push_back(text + "/" + std::to_string(number));
        if (strand->RunningInThisThread()) ++seen->onStrand;
        if (std::this_thread::get_id() == mainThread) ++seen->onMain;
        ++seen->calls;
    });

    std::string text = "first";
    int number = 1;
    wrapper(text, number);
    text = "changed";  // the wrapper took a copy
    number = 2;
    wrapper(std::string("second"), number);

    ASSERT_TRUE(Time().RunUntil([&] { return seen->calls == 2; }));
    std::lock_guard lock(seen->mutex);
    EXPECT_EQ(seen->texts, (std::vector<std::string>{"first/1", "second/2"}));
    EXPECT_EQ(seen->onStrand.load(), 2);
    EXPECT_EQ(seen->onMain.load(), 0);
}

TEST_F(StrandTest, WrapperCalledOnTheStrandStillRunsLater) {
    auto strand = MakeStrand();
    auto ran = std::make_shared<std::atomic<bool>>(false);
    auto ranInline = std::make_shared<std::atomic<bool>>(true);
    auto wrapper = flasyncwrapper::WrapForStrand(strand, [ran] { *ran = true; });
    strand->Post([=] {
        wrapper();
        *ranInline = ran->load();
    });
    ASSERT_TRUE(Time().RunUntil([&] { return ran->load(); }));
    EXPECT_FALSE(*ranInline);
}

TEST_F(StrandTest, WrapperBringsATimerCompletionOntoTheStrand) {
    auto strand = MakeStrand();
    flasyncwrapper::AsioDeadlineTimerFactory factory(flasyncwrapper::GetGlobalIOService());
    auto timer = factory.CreateSharedTimer();
    struct Seen {
        std::atomic<bool> done{false};
        std::atomic<bool> onStrand{false};
        boost::system::error_code error = boost::asio::error::operation_aborted;
    };
    auto seen = std::make_shared<Seen>();
    timer->ExpiresFromNow(boost::posix_time::milliseconds(10));
    timer->AsyncWait(flasyncwrapper::WrapForStrand(strand, [=](const boost::system::error_code& error) {
        seen->error = error;
        seen->onStrand = strand->RunningInThisThread();
        seen->done = true;
    }));
    Time().Advance(milliseconds(9));
    EXPECT_FALSE(seen->done);
    Time().Advance(milliseconds(1));
    ASSERT_TRUE(seen->done);
    EXPECT_FALSE(seen->error);
    EXPECT_TRUE(seen->onStrand);
}

TEST_F(StrandTest, WrapperNeedsAStrand) {
    EXPECT_THROW(flasyncwrapper::WrapForStrand(std::shared_ptr<IStrand>(), [] {}), std::invalid_argument);
}

}  // namespace
