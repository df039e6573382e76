#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <functional>
#include <memory>

#include "Platform/Time/IClockWait.h"

namespace flplatform {

// An instant of the monotonic clock (CLOCK_MONOTONIC, nanoseconds): it never goes back and does not follow
// changes of the wall-clock time; only differences of its values mean something.
using MonotonicTime = std::chrono::steady_clock::time_point;

// Where "now" comes from, and where timed waits wait. The process has one (Clock::Get): the system clock,
// or the simulated clock of the tests.
class IClock {
public:
    using WaitHandler = std::function<void(const boost::system::error_code&)>;

    virtual ~IClock() = default;

    // The wall-clock time, UTC, with microsecond resolution. It may jump when the system time is set.
    virtual boost::posix_time::ptime UtcNow() const = 0;
    // The monotonic clock.
    virtual MonotonicTime MonotonicNow() const = 0;

    // Hands `handler` to `io` once the monotonic clock reaches `deadline`, with success; a deadline already
    // reached hands it over at once, like a post. Cancelling the returned wait first hands it over at once
    // with operation_aborted. Either way the handler runs exactly once, on a thread running `io`, unless
    // `io` is destroyed first (then it is destroyed unrun). A pending wait counts as outstanding work of
    // `io`, as a pending asio timer does.
    virtual std::shared_ptr<IClockWait> WaitUntil(boost::asio::io_context& io, MonotonicTime deadline,
                                                  WaitHandler handler) = 0;

    // Drops the pending waits handed to `io` without running them; called right before `io` is destroyed.
    virtual void DropWaits(boost::asio::io_context& io) = 0;
};

}  // namespace flplatform
