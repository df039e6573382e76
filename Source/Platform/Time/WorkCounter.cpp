#include "Platform/Time/WorkCounter.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Platform/Time/HandlerScope.h"

namespace flplatform {
namespace {

std::atomic<std::size_t> g_counts[2];
std::atomic<std::uint64_t> g_falls{0};
// Waiters announce themselves, so that changing a count takes the lock only when somebody waits.
std::atomic<int> g_waiters{0};

std::mutex& WaitMutex() {
    static auto* const mutex = new std::mutex();
    return *mutex;
}

std::condition_variable& Changed() {
    static auto* const changed = new std::condition_variable();
    return *changed;
}

std::size_t Index(WorkCounter::Kind kind) { return kind == WorkCounter::Kind::Handler ? 0 : 1; }

void Notify() {
    // Sequentially consistent with the waiter's announcement: either the waiter sees the new count when it
    // checks its condition, or this sees the waiter and wakes it under the lock.
    if (g_waiters.load() > 0) {
        std::lock_guard lock(WaitMutex());
        Changed().notify_all();
    }
}

}  // namespace

void WorkCounter::Add(Kind kind) noexcept {
    g_counts[Index(kind)].fetch_add(1);
    Notify();
}

void WorkCounter::Done(Kind kind) noexcept {
    g_counts[Index(kind)].fetch_sub(1);
    g_falls.fetch_add(1);
    Notify();
}

std::size_t WorkCounter::Count(Kind kind) noexcept { return g_counts[Index(kind)].load(); }

std::uint64_t WorkCounter::Falls() noexcept { return g_falls.load(); }

bool WorkCounter::WaitFor(const std::function<bool()>& condition,
                          std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(WaitMutex());
    g_waiters.fetch_add(1);
    const bool held = Changed().wait_until(lock, deadline, condition);
    g_waiters.fetch_sub(1);
    return held;
}

bool WorkCounter::InHandler() noexcept { return HandlerScope::Depth() > 0; }

}  // namespace flplatform
