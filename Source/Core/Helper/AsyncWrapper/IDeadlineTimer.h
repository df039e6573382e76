#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/system/error_code.hpp>
#include <cstddef>
#include <functional>

namespace flasyncwrapper {

// A one-shot timer whose expiry is given as UTC time. Every started wait completes exactly once: with
// success when the expiry is reached (at once when it already is), or with
// boost::asio::error::operation_aborted, at once, when it is cancelled, the expiry is changed, or the timer
// is destroyed first. Wait handlers run on a worker thread of the io_context, not on a strand; wrap them in
// a StrandPostWrapper to bring them onto one.
class IDeadlineTimer {
public:
    using WaitHandler = std::function<void(const boost::system::error_code&)>;

    virtual ~IDeadlineTimer() = default;

    // Cancels every pending wait and sets the expiry to now (UTC, microseconds) plus `duration`; returns
    // the number of waits cancelled. An implementation whose timer service fails throws
    // boost::system::system_error ("expires_from_now").
    virtual std::size_t ExpiresFromNow(const boost::posix_time::time_duration& duration) = 0;
    // The current expiry; not-a-date-time while it was never set.
    virtual boost::posix_time::ptime ExpiresAt() const = 0;
    // Cancels every pending wait and sets the expiry; returns the number of waits cancelled. Never throws.
    virtual std::size_t SetExpiresAt(const boost::posix_time::ptime& time) = 0;
    // Starts a wait; `handler` runs once (at once when the expiry is already past). A timer whose expiry was
    // never set, or is +infinity or not-a-date-time, waits until it is cancelled.
    virtual void AsyncWait(WaitHandler handler) = 0;
    // Cancels every pending wait; sets `error` to success and returns the number cancelled.
    virtual std::size_t Cancel(boost::system::error_code& error) = 0;
    virtual std::size_t Cancel() = 0;
};

}  // namespace flasyncwrapper
