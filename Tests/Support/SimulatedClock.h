#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

#include "Platform/Time/IClock.h"

namespace fltest {

// The clock of the tests: time stands still until the test moves it. It starts at the real UTC and
// monotonic readings of the moment it is made. `CoreRuntime` installs one for every test (as
// flplatform::Clock), so the core's timers, the background queue's delayed calls and every "now" of the
// core follow it; tests reach it with `Time()`.
//
// Handlers handed to the core's queues are counted (flplatform::WorkCounter); Advance lets them all finish
// before it moves time on and before it returns, so right after Advance(d) everything that falls due within
// d has run, and so has everything that started.
class SimulatedClock : public flplatform::IClock {
public:
    // Real time Advance waits for the counted handlers before it fails the test.
    static constexpr std::chrono::seconds kIdleLimit{30};

    // The thread that makes the clock counts as the main thread: Advance and RunUntil pump the process-wide
    // main loop there. `idleLimit` is the real time Advance waits for counted handlers.
    explicit SimulatedClock(std::chrono::milliseconds idleLimit = kIdleLimit);
    // Drops the waits still pending.
    ~SimulatedClock() override;

    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;

    // The installed clock when it is a SimulatedClock, else null.
    static SimulatedClock* Installed();

    // IClock
    boost::posix_time::ptime UtcNow() const override;
    flplatform::MonotonicTime MonotonicNow() const override;
    std::shared_ptr<flplatform::IClockWait> WaitUntil(boost::asio::io_context& io,
                                                      flplatform::MonotonicTime deadline,
                                                      WaitHandler handler) override;
    void DropWaits(boost::asio::io_context& io) override;

    // Moves time by `duration` (UTC and monotonic together), firing every wait that falls due on the way,
    // in deadline order (equal deadlines in the order they were set), each at its own deadline:
    //  1. wait until no counted handler is left;
    //  2. take the earliest pending deadline e up to now + duration; set now to e (unless SimulateWork
    //     already moved it past e: now never goes back); hand every wait due at now to its io_context;
    //     wait until no counted handler is left; repeat;
    //  3. set now to the target (unless already past it).
    // Waits set by the handlers meanwhile take part, so a repeating timer ticks as often as it falls due.
    // On the main thread main-loop calls count too, and the main loop is pumped while waiting. Handlers
    // that stay unfinished for kIdleLimit of real time fail the test. Called from a handler it ends the
    // process ("Advance called from a handler; use SimulateWork").
    void Advance(std::chrono::nanoseconds duration);
    void Advance(const boost::posix_time::time_duration& duration);
    // Moves time by `duration` and fires nothing: for a handler that stands for work taking that long.
    // Waits due by then fire at the next step of the Advance that runs. Any thread, also in handlers.
    void SimulateWork(std::chrono::nanoseconds duration);
    void SimulateWork(const boost::posix_time::time_duration& duration);
    // Sets the wall clock (UTC) only: the monotonic clock and the pending deadlines stay, nothing fires.
    void SetWallClock(const boost::posix_time::ptime& utc);

    // For tests that mix real events (sockets, libcurl, peers on their own threads) with simulated time:
    // pumps the main loop (on the main thread) and checks `condition` whenever a counted handler finishes
    // (and every few milliseconds, for events that are not counted) until it holds; at `realLimit` it fails
    // the test and answers false. Time does not move.
    bool RunUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds realLimit = std::chrono::seconds(20));

    // The number of waits not yet due nor cancelled.
    std::size_t PendingWaits() const;
    // Drops every pending wait without running it.
    void DropAllWaits();

private:
    class State;

    bool OnMainThread() const;
    // Step 1 of Advance; false (and the test failed) when the limit passed.
    bool WaitForIdle();

    std::shared_ptr<State> m_state;
    const std::thread::id m_mainThread;
    const std::chrono::milliseconds m_idleLimit;
};

}  // namespace fltest
