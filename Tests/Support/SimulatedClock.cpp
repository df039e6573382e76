#include "Support/SimulatedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Time/Clock.h"
#include "Platform/Time/CountedCall.h"
#include "Platform/Time/SystemClock.h"
#include "Platform/Time/WorkCounter.h"

namespace fltest {
namespace {

using flplatform::MonotonicTime;
using flplatform::WorkCounter;
using std::chrono::nanoseconds;
using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

const boost::posix_time::ptime kEpoch(boost::gregorian::date(1970, 1, 1));

nanoseconds ToNanoseconds(const boost::posix_time::time_duration& duration) {
    return std::chrono::microseconds(duration.total_microseconds());
}

nanoseconds SinceEpoch(const boost::posix_time::ptime& utc) { return ToNanoseconds(utc - kEpoch); }

// Hands a completion to its io_context, counted from now on.
void Hand(boost::asio::io_context& io, flplatform::IClock::WaitHandler handler,
          const boost::system::error_code& error) {
    boost::asio::post(io, flplatform::MakeCounted([handler = std::move(handler), error] { handler(error); }));
}

}  // namespace

// The clock's readings and its pending waits, shared with the waits it handed out, so that a wait cancelled
// after the clock is gone finds nothing to do.
class SimulatedClock::State : public std::enable_shared_from_this<State> {
public:
    // A wait of the clock; pending while it sits in the clock's list.
    class Wait : public flplatform::IClockWait {
    public:
        Wait(std::weak_ptr<State> state, boost::asio::io_context& io, WaitHandler handler)
            : m_state(std::move(state)), m_io(&io), m_handler(std::move(handler)) {}

        bool Cancel() override {
            const std::shared_ptr<State> state = m_state.lock();
            return state && state->Cancel(*this);
        }

        bool IsOn(const boost::asio::io_context& io) const { return m_io == &io; }

    private:
        friend class State;

        std::weak_ptr<State> m_state;
        boost::asio::io_context* m_io;
        WaitHandler m_handler;
        std::optional<WorkGuard> m_guard;
        std::pair<MonotonicTime, std::uint64_t> m_key;
        bool m_pending = false;
    };

    State(MonotonicTime monotonic, nanoseconds wallOffset)
        : m_monotonic(monotonic), m_wallOffset(wallOffset) {}

    boost::posix_time::ptime UtcNow() const {
        std::lock_guard lock(m_mutex);
        const nanoseconds sinceEpoch = m_monotonic.time_since_epoch() + m_wallOffset;
        // Whole microseconds, rounded down also before the epoch.
        const auto micros = std::chrono::floor<std::chrono::microseconds>(sinceEpoch);
        return kEpoch + boost::posix_time::microseconds(micros.count());
    }

    MonotonicTime MonotonicNow() const {
        std::lock_guard lock(m_mutex);
        return m_monotonic;
    }

    std::shared_ptr<flplatform::IClockWait> Start(boost::asio::io_context& io, MonotonicTime deadline,
                                                  WaitHandler handler) {
        auto wait = std::make_shared<Wait>(weak_from_this(), io, std::move(handler));
        {
            std::lock_guard lock(m_mutex);
            if (deadline > m_monotonic) {
                // Outstanding work of the io_context, as a pending asio timer is.
                wait->m_guard.emplace(boost::asio::make_work_guard(io));
                wait->m_key = {deadline, m_nextSequence++};
                wait->m_pending = true;
                m_pending.emplace(wait->m_key, wait);
                return wait;
            }
        }
        // Due already: handed over at once, like a post.
        Hand(io, std::move(wait->m_handler), {});
        return wait;
    }

    bool Cancel(Wait& wait) {
        std::shared_ptr<Wait> owned;
        {
            std::lock_guard lock(m_mutex);
            if (!wait.m_pending) return false;
            wait.m_pending = false;
            const auto found = m_pending.find(wait.m_key);
            owned = found->second;
            m_pending.erase(found);
        }
        Hand(*owned->m_io, std::move(owned->m_handler), boost::asio::error::operation_aborted);
        owned->m_guard.reset();
        return true;
    }

    // Takes the waits that `select` picks out of the list.
    template <typename Select>
    std::vector<std::shared_ptr<Wait>> Take(Select select) {
        std::vector<std::shared_ptr<Wait>> taken;
        std::lock_guard lock(m_mutex);
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (select(*it->second)) {
                it->second->m_pending = false;
                taken.push_back(std::move(it->second));
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
        return taken;
    }

    // Dropped waits are destroyed here, outside the lock: what their handlers hold may reach the clock.
    void Drop(const std::function<bool(const Wait&)>& select) {
        std::vector<std::shared_ptr<Wait>> dropped = Take(select);
        for (const auto& wait : dropped) {
            wait->m_handler = nullptr;
            wait->m_guard.reset();
        }
    }

    // One step of Advance: when a deadline up to `target` is pending, moves now to the earliest (never
    // back) and answers the waits due then, in deadline order; otherwise answers none.
    std::optional<std::vector<std::shared_ptr<Wait>>> Step(MonotonicTime target) {
        std::vector<std::shared_ptr<Wait>> due;
        std::lock_guard lock(m_mutex);
        if (m_pending.empty() || m_pending.begin()->first.first > target) return std::nullopt;
        m_monotonic = std::max(m_monotonic, m_pending.begin()->first.first);
        while (!m_pending.empty() && m_pending.begin()->first.first <= m_monotonic) {
            auto node = m_pending.extract(m_pending.begin());
            node.mapped()->m_pending = false;
            due.push_back(std::move(node.mapped()));
        }
        return due;
    }

    static void Fire(const std::shared_ptr<Wait>& wait) {
        Hand(*wait->m_io, std::move(wait->m_handler), {});
        wait->m_guard.reset();
    }

    MonotonicTime Move(nanoseconds duration) {
        std::lock_guard lock(m_mutex);
        m_monotonic += duration;
        return m_monotonic;
    }

    void MoveTo(MonotonicTime target) {
        std::lock_guard lock(m_mutex);
        m_monotonic = std::max(m_monotonic, target);
    }

    void SetWall(const boost::posix_time::ptime& utc) {
        std::lock_guard lock(m_mutex);
        m_wallOffset = SinceEpoch(utc) - m_monotonic.time_since_epoch();
    }

    std::size_t PendingCount() const {
        std::lock_guard lock(m_mutex);
        return m_pending.size();
    }

private:
    mutable std::mutex m_mutex;
    MonotonicTime m_monotonic;
    // UTC since the epoch minus the monotonic reading: the two move together until the wall clock is set.
    nanoseconds m_wallOffset;
    std::uint64_t m_nextSequence = 0;
    std::map<std::pair<MonotonicTime, std::uint64_t>, std::shared_ptr<Wait>> m_pending;
};

SimulatedClock::SimulatedClock(std::chrono::milliseconds idleLimit)
    : m_mainThread(std::this_thread::get_id()), m_idleLimit(idleLimit) {
    const flplatform::SystemClock system;
    const MonotonicTime monotonic = system.MonotonicNow();
    const boost::posix_time::ptime utc = system.UtcNow();
    m_state = std::make_shared<State>(monotonic, SinceEpoch(utc) - monotonic.time_since_epoch());
}

SimulatedClock::~SimulatedClock() { DropAllWaits(); }

SimulatedClock* SimulatedClock::Installed() {
    return dynamic_cast<SimulatedClock*>(&flplatform::Clock::Get());
}

boost::posix_time::ptime SimulatedClock::UtcNow() const { return m_state->UtcNow(); }

MonotonicTime SimulatedClock::MonotonicNow() const { return m_state->MonotonicNow(); }

std::shared_ptr<flplatform::IClockWait> SimulatedClock::WaitUntil(boost::asio::io_context& io,
                                                                  MonotonicTime deadline,
                                                                  WaitHandler handler) {
    return m_state->Start(io, deadline, std::move(handler));
}

void SimulatedClock::DropWaits(boost::asio::io_context& io) {
    m_state->Drop([&io](const State::Wait& wait) { return wait.IsOn(io); });
}

void SimulatedClock::DropAllWaits() {
    m_state->Drop([](const State::Wait&) { return true; });
}

std::size_t SimulatedClock::PendingWaits() const { return m_state->PendingCount(); }

bool SimulatedClock::OnMainThread() const { return std::this_thread::get_id() == m_mainThread; }

void SimulatedClock::Advance(nanoseconds duration) {
    if (WorkCounter::InHandler()) {
        std::fputs("Advance called from a handler; use SimulateWork\n", stderr);
        std::fflush(stderr);
        std::abort();
    }
    if (duration < nanoseconds(0)) {
        ADD_FAILURE() << "Advance: time never goes back (" << duration.count() << " ns)";
        return;
    }
    const MonotonicTime target = m_state->MonotonicNow() + duration;
    if (!WaitForIdle()) return;
    while (const auto due = m_state->Step(target)) {
        for (const auto& wait : *due) State::Fire(wait);
        if (!WaitForIdle()) return;
    }
    m_state->MoveTo(target);
}

void SimulatedClock::Advance(const boost::posix_time::time_duration& duration) {
    Advance(ToNanoseconds(duration));
}

void SimulatedClock::SimulateWork(nanoseconds duration) {
    if (duration < nanoseconds(0)) {
        ADD_FAILURE() << "SimulateWork: time never goes back (" << duration.count() << " ns)";
        return;
    }
    m_state->Move(duration);
}

void SimulatedClock::SimulateWork(const boost::posix_time::time_duration& duration) {
    SimulateWork(ToNanoseconds(duration));
}

void SimulatedClock::SetWallClock(const boost::posix_time::ptime& utc) { m_state->SetWall(utc); }

bool SimulatedClock::WaitForIdle() {
    const bool main = OnMainThread();
    const auto limit = std::chrono::steady_clock::now() + m_idleLimit;
    for (;;) {
        if (main) flplatform::MainLoop::Main().RunPending();
        const std::size_t handlers = WorkCounter::Count(WorkCounter::Kind::Handler);
        const std::size_t calls = main ? WorkCounter::Count(WorkCounter::Kind::MainLoop) : 0;
        if (handlers == 0 && calls == 0) return true;
        if (std::chrono::steady_clock::now() >= limit) {
            ADD_FAILURE() << "Advance: " << handlers << " counted handler(s) and " << calls
                          << " main-loop call(s) still unfinished after " << m_idleLimit.count()
                          << " ms of real time";
            return false;
        }
        // Wakes when the handlers are done, or (on the main thread) when there is a main-loop call to run.
        WorkCounter::WaitFor(
            [main] {
                const std::size_t loopCalls = WorkCounter::Count(WorkCounter::Kind::MainLoop);
                if (main && loopCalls > 0) return true;
                return WorkCounter::Count(WorkCounter::Kind::Handler) == 0;
            },
            std::min(limit, std::chrono::steady_clock::now() + std::chrono::milliseconds(100)));
    }
}

bool SimulatedClock::RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds realLimit) {
    const bool main = OnMainThread();
    const auto limit = std::chrono::steady_clock::now() + realLimit;
    for (;;) {
        if (main) flplatform::MainLoop::Main().RunPending();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= limit) {
            ADD_FAILURE() << "RunUntil: the condition did not hold within " << realLimit.count()
                          << " ms of real time";
            return false;
        }
        const std::uint64_t falls = WorkCounter::Falls();
        // Events that are not counted (a peer's thread, a socket) are seen within a few milliseconds.
        WorkCounter::WaitFor(
            [main, falls] {
                return WorkCounter::Falls() != falls ||
                       (main && WorkCounter::Count(WorkCounter::Kind::MainLoop) > 0);
            },
            std::min(limit, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
    }
}

}  // namespace fltest
