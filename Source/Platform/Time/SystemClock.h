#pragma once

#include "Platform/Time/IClock.h"

namespace flplatform {

// The system's clocks: CLOCK_REALTIME for UTC and CLOCK_MONOTONIC for the monotonic clock. Its waits are
// asio steady timers on the given io_context (steady_clock is CLOCK_MONOTONIC here), so a pending wait is
// outstanding work of that io_context and is destroyed with it.
class SystemClock : public IClock {
public:
    boost::posix_time::ptime UtcNow() const override;
    MonotonicTime MonotonicNow() const override;
    std::shared_ptr<IClockWait> WaitUntil(boost::asio::io_context& io, MonotonicTime deadline,
                                          WaitHandler handler) override;
    // Nothing to do: the io_context destroys the waits' timers with its pending operations.
    void DropWaits(boost::asio::io_context& io) override;
};

}  // namespace flplatform
