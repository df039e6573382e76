// What counting costs: the wrapper's posts and timers, which count every handler in the work counter,
// against the raw asio calls they wrap. One thread posts a batch and then runs it.

#include <benchmark/benchmark.h>

#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/io_context_strand.hpp>
#include <boost/asio/post.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <functional>
#include <memory>

#include "Core/Helper/AsyncWrapper/AsioDeadlineTimer.h"
#include "Core/Helper/AsyncWrapper/AsioIOServiceRef.h"
#include "Core/Helper/AsyncWrapper/AsioStrand.h"

namespace {

constexpr int kBatch = 1000;

void BM_RawStrandPost(benchmark::State& state) {
    boost::asio::io_context io;
    boost::asio::io_context::strand strand(io);
    int64_t ran = 0;
    for (auto _ : state) {
        // The wrapper's calls are std::function objects; so are these, to compare like with like.
        for (int i = 0; i < kBatch; ++i) boost::asio::post(strand, std::function<void()>([&ran] { ++ran; }));
        io.restart();
        io.run();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_RawStrandPost);

void BM_CountedStrandPost(benchmark::State& state) {
    boost::asio::io_context io;
    flasyncwrapper::AsioStrand strand(io);
    int64_t ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) strand.Post([&ran] { ++ran; });
        io.restart();
        io.run();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_CountedStrandPost);

void BM_RawServicePost(benchmark::State& state) {
    boost::asio::io_context io;
    int64_t ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) boost::asio::post(io, std::function<void()>([&ran] { ++ran; }));
        io.restart();
        io.run();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_RawServicePost);

void BM_CountedServicePost(benchmark::State& state) {
    boost::asio::io_context io;
    flasyncwrapper::AsioIOServiceRef service(io);
    int64_t ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) service.Post([&ran] { ++ran; });
        io.restart();
        io.run();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_CountedServicePost);

// Arming a timer, waiting and cancelling: the pattern of every time-out that does not expire.
void BM_RawDeadlineTimerArmAndCancel(benchmark::State& state) {
    boost::asio::io_context io;
    boost::asio::deadline_timer timer(io);
    int64_t aborted = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            timer.expires_from_now(boost::posix_time::seconds(30));
            timer.async_wait(
                [&aborted](const boost::system::error_code& error) { aborted += error ? 1 : 0; });
            timer.cancel();
        }
        io.restart();
        io.run();
    }
    benchmark::DoNotOptimize(aborted);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_RawDeadlineTimerArmAndCancel);

void BM_WrapperDeadlineTimerArmAndCancel(benchmark::State& state) {
    boost::asio::io_context io;
    flasyncwrapper::AsioDeadlineTimer timer(io);
    int64_t aborted = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            timer.ExpiresFromNow(boost::posix_time::seconds(30));
            timer.AsyncWait([&aborted](const boost::system::error_code& error) { aborted += error ? 1 : 0; });
            timer.Cancel();
        }
        io.restart();
        io.run();
    }
    benchmark::DoNotOptimize(aborted);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_WrapperDeadlineTimerArmAndCancel);

}  // namespace
