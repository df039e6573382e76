#include "Platform/MainQueue/BackgroundQueue.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <utility>

#include "Platform/Threads/MutexLock.h"
#include "Platform/Threads/UniqueMutexLock.h"
#include "Platform/Threads/ThreadControl.h"
#include "Platform/Time/Clock.h"
#include "Platform/Time/CountedCall.h"

namespace flplatform {

BackgroundQueue::BackgroundQueue(unsigned threadCount) {
    m_workGuard.emplace(m_io.get_executor());
    threadCount = std::max(1u, threadCount);
    m_threads.reserve(threadCount);
    try {
        for (unsigned i = 0; i < threadCount; ++i) {
            m_threads.emplace_back([this] {
                // The name shows in debuggers and process listings; it is at most 15 characters.
                ThreadControl::SetCurrentName("fl-background");
                m_io.run();
            });
        }
    } catch (...) {
        m_workGuard.reset();
        m_io.stop();
        for (auto& thread : m_threads) thread.join();
        throw;
    }
}

BackgroundQueue::~BackgroundQueue() {
    m_workGuard.reset();
    m_io.stop();
    for (auto& thread : m_threads) {
        if (thread.joinable()) thread.join();
    }
    // A wait of the clock must not outlive the io_context it would be handed to.
    Clock::Get().DropWaits(m_io);
    // The waiting and ready calls are destroyed with the members, after the threads have ended.
}

void BackgroundQueue::Shutdown() {
    std::map<Key, Call> waiting;
    std::deque<Call> ready;
    {
        MutexLock lock(m_mutex);
        if (m_shutDown) return;
        m_shutDown = true;
        waiting.swap(m_waiting);
        ready.swap(m_ready);
        if (const auto wait = m_wait.lock()) wait->Cancel();
        m_wait.reset();
    }
    // Dropped without the lock: what they captured may post again, and such posts are dropped now.
    waiting.clear();
    ready.clear();
    m_workGuard.reset();
    m_io.stop();
    for (auto& thread : m_threads) {
        if (thread.joinable()) thread.join();
    }
    Clock::Get().DropWaits(m_io);
}

BackgroundQueue& BackgroundQueue::Global() {
    // Two threads, so that one delayed call that waits (for the main thread, say) does not hold up the
    // others whose time has come.
    static BackgroundQueue queue(2);
    return queue;
}

void BackgroundQueue::PostAfter(std::chrono::milliseconds delay, Call call) {
    if (!call) return;
    const MonotonicTime deadline =
        Clock::Get().MonotonicNow() + std::max(delay, std::chrono::milliseconds(0));
    UniqueMutexLock lock(m_mutex);
    if (m_shutDown) {
        lock.unlock();
        // Released here, without the lock, since what it captured may post again.
        call = nullptr;
        return;
    }
    const auto [position, inserted] = m_waiting.emplace(Key(deadline, m_nextSequence++), std::move(call));
    (void)inserted;
    // The timer waits for the earliest deadline; only a new earliest one moves it.
    if (position == m_waiting.begin()) ArmTimerLocked();
}

void BackgroundQueue::ArmTimerLocked() {
    // The wait before is cancelled; its handler then sees operation_aborted and leaves.
    if (const auto previous = m_wait.lock()) previous->Cancel();
    m_wait = Clock::Get().WaitUntil(m_io, m_waiting.begin()->first.first,
                                    [this](const boost::system::error_code& error) { OnTimer(error); });
}

void BackgroundQueue::OnTimer(const boost::system::error_code& error) {
    // A cancelled wait was replaced by a newer one, which takes over.
    if (error == boost::asio::error::operation_aborted) return;
    MutexLock lock(m_mutex);
    const MonotonicTime now = Clock::Get().MonotonicNow();
    std::size_t due = 0;
    while (!m_waiting.empty() && m_waiting.begin()->first.first <= now) {
        auto node = m_waiting.extract(m_waiting.begin());
        m_ready.push_back(std::move(node.mapped()));
        ++due;
    }
    // One turn per ready call. A turn left over after a reset finds the list empty, or runs a later call
    // that is due as well; either way no call runs twice or before its time.
    for (std::size_t i = 0; i < due; ++i) boost::asio::post(m_io, MakeCounted([this] { RunOneReady(); }));
    if (!m_waiting.empty()) ArmTimerLocked();
}

void BackgroundQueue::RunOneReady() {
    Call call;
    {
        MutexLock lock(m_mutex);
        if (m_ready.empty()) return;
        call = std::move(m_ready.front());
        m_ready.pop_front();
    }
    // Whatever the call captured is released on this thread, right after it ran.
    call();
}

bool BackgroundQueue::RunningInThisThread() const {
    // Asking the executor changes nothing; asio only offers it on a non-const io_context.
    return const_cast<boost::asio::io_context&>(m_io).get_executor().running_in_this_thread();
}

std::size_t BackgroundQueue::PendingCount() const {
    MutexLock lock(m_mutex);
    return m_waiting.size() + m_ready.size();
}

std::size_t BackgroundQueue::ResetForTests() {
    std::map<Key, Call> waiting;
    std::deque<Call> ready;
    {
        MutexLock lock(m_mutex);
        waiting.swap(m_waiting);
        ready.swap(m_ready);
        if (const auto wait = m_wait.lock()) wait->Cancel();
        m_wait.reset();
    }
    // The dropped calls are destroyed here, without the lock, since what they captured may post again.
    return waiting.size() + ready.size();
}

}  // namespace flplatform
