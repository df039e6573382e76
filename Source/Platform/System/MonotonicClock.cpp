#include "Platform/System/MonotonicClock.h"

#include <time.h>

#include <atomic>
#include <mutex>

namespace flplatform {
namespace {

// The clock is read very often; without a fake it takes no lock.
std::atomic<bool> g_faked{false};
std::mutex g_clockMutex;
MonotonicClock::TickSource g_ticks;
MonotonicClock::TimebaseInfo g_ratio;

uint64_t SystemNanoseconds() {
    timespec now{};
    // CLOCK_MONOTONIC cannot fail with a valid clock id and buffer.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

}  // namespace

uint64_t MonotonicClock::AbsoluteTime() {
    if (!g_faked.load(std::memory_order_acquire)) return SystemNanoseconds();
    TickSource ticks;
    {
        std::lock_guard lock(g_clockMutex);
        ticks = g_ticks;
    }
    return ticks ? ticks() : SystemNanoseconds();
}

MonotonicClock::TimebaseInfo MonotonicClock::GetTimebaseInfo() {
    if (!g_faked.load(std::memory_order_acquire)) return TimebaseInfo{};
    std::lock_guard lock(g_clockMutex);
    return g_ticks ? g_ratio : TimebaseInfo{};
}

void MonotonicClock::SetClockForTests(TickSource ticks, TimebaseInfo ratio) {
    std::lock_guard lock(g_clockMutex);
    // A ratio with a zero part converts nothing; a fake that gives one means ticks as nanoseconds.
    if (ratio.numer == 0 || ratio.denom == 0) ratio = TimebaseInfo{};
    g_faked.store(static_cast<bool>(ticks), std::memory_order_release);
    g_ticks = std::move(ticks);
    g_ratio = ratio;
}

}  // namespace flplatform
