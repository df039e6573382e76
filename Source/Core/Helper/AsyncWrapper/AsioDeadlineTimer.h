#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Core/Helper/AsyncWrapper/IDeadlineTimer.h"
#include "Platform/Time/IClock.h"

namespace flasyncwrapper {

// A deadline timer of an io_context. The expiry is given and answered as UTC time, but it is turned into a
// deadline of the monotonic clock once, when it is set, and the wait goes to the process-wide clock
// (flplatform::Clock): a jump of the wall-clock time moves no pending expiry. The timer must be destroyed
// before its io_context. Safe for calls from several threads.
class AsioDeadlineTimer : public IDeadlineTimer {
public:
    explicit AsioDeadlineTimer(boost::asio::io_context& ioService);
    // Cancels pending waits; their handlers still run once with operation_aborted.
    ~AsioDeadlineTimer() override;

    AsioDeadlineTimer(const AsioDeadlineTimer&) = delete;
    AsioDeadlineTimer& operator=(const AsioDeadlineTimer&) = delete;

    std::size_t ExpiresFromNow(const boost::posix_time::time_duration& duration) override;
    boost::posix_time::ptime ExpiresAt() const override;
    std::size_t SetExpiresAt(const boost::posix_time::ptime& time) override;
    void AsyncWait(WaitHandler handler) override;
    std::size_t Cancel(boost::system::error_code& error) override;
    std::size_t Cancel() override;

    // The monotonic deadline the expiry was turned into; empty while it was never set.
    std::optional<flplatform::MonotonicTime> MonotonicExpiry() const;
    // Cancels every pending wait and sets the expiry to a monotonic deadline (ExpiresAt then answers the UTC
    // time that deadline stands for now); returns the number of waits cancelled.
    std::size_t SetMonotonicExpiry(flplatform::MonotonicTime deadline);

private:
    std::size_t CancelLocked();

    boost::asio::io_context& m_ioService;
    mutable std::mutex m_mutex;
    boost::posix_time::ptime m_expiry;
    // Empty while never set; the latest instant for an expiry that never comes (+infinity).
    std::optional<flplatform::MonotonicTime> m_deadline;
    std::vector<std::weak_ptr<flplatform::IClockWait>> m_waits;
};

}  // namespace flasyncwrapper
