#include "Platform/MainQueue/MainLoop.h"

#include <algorithm>
#include <utility>

#include "Platform/Threads/MutexLock.h"
#include "Platform/Time/CountedCall.h"

namespace flplatform {

MainLoop::MainLoop(Counted) : m_counted(true) {}

MainLoop& MainLoop::Main() {
    static MainLoop loop{Counted{}};
    return loop;
}

void MainLoop::Post(Call call) {
    if (!call) return;
    if (m_counted) call = CountedCall<Call>(WorkCounter::Kind::MainLoop, std::move(call));
    {
        MutexLock lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    m_wakeUp.notify_all();
}

MainLoop::Call MainLoop::TakeFirst() {
    if (m_calls.empty()) return nullptr;
    Call call = std::move(m_calls.front());
    m_calls.pop_front();
    return call;
}

bool MainLoop::RunOne(UniqueMutexLock& lock) {
    Call call = TakeFirst();
    // Post drops empty calls, so only an empty queue gives none.
    if (!call) return false;
    lock.unlock();
    // The call and whatever it captured are released before the lock is taken again.
    {
        Call running = std::move(call);
        running();
    }
    lock.lock();
    return true;
}

void MainLoop::Run() {
    UniqueMutexLock lock(m_mutex);
    for (;;) {
        m_wakeUp.wait(lock, [this] {
            m_mutex.AssertHeld();
            return m_quit || !m_calls.empty();
        });
        if (m_quit) {
            m_quit = false;
            return;
        }
        RunOne(lock);
    }
}

void MainLoop::Quit() {
    {
        MutexLock lock(m_mutex);
        m_quit = true;
    }
    m_wakeUp.notify_all();
}

std::size_t MainLoop::RunPending() {
    UniqueMutexLock lock(m_mutex);
    std::size_t count = m_calls.size();
    std::size_t ran = 0;
    while (ran < count && RunOne(lock)) {
        ++ran;
        // Calls may have been dropped meanwhile by a reset; never run more than were queued at the start.
        count = std::min(count, ran + m_calls.size());
    }
    return ran;
}

std::size_t MainLoop::RunFor(std::chrono::milliseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    UniqueMutexLock lock(m_mutex);
    std::size_t ran = 0;
    for (;;) {
        if (!m_wakeUp.wait_until(lock, deadline, [this] {
                m_mutex.AssertHeld();
                return !m_calls.empty();
            }))
            return ran;
        if (RunOne(lock)) ++ran;
    }
}

bool MainLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // `done` is evaluated without the loop's lock, so it may post or inspect the loop.
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return done();
        // `done` may turn true through another thread without a post, so look again after a short slice.
        const auto slice =
            std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        UniqueMutexLock lock(m_mutex);
        if (m_wakeUp.wait_until(lock, slice, [this] {
                m_mutex.AssertHeld();
                return !m_calls.empty();
            }))
            RunOne(lock);
    }
}

std::size_t MainLoop::PendingCount() const {
    MutexLock lock(m_mutex);
    return m_calls.size();
}

void MainLoop::ResetForTests() {
    std::deque<Call> dropped;
    {
        MutexLock lock(m_mutex);
        dropped.swap(m_calls);
        m_quit = false;
    }
}

}  // namespace flplatform
