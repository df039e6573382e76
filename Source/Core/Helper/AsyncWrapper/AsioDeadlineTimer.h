#pragma once

#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_context.hpp>

#include "Core/Helper/AsyncWrapper/IDeadlineTimer.h"

namespace flasyncwrapper {

// A deadline timer of an io_context. The expiry is wall-clock (UTC) time, so a jump of the system clock
// moves when pending waits complete. The timer must be destroyed before its io_context.
class AsioDeadlineTimer : public IDeadlineTimer {
public:
    explicit AsioDeadlineTimer(boost::asio::io_context& ioService);
    // Cancels pending waits; their handlers still run once with operation_aborted.
    ~AsioDeadlineTimer() override = default;

    std::size_t ExpiresFromNow(const boost::posix_time::time_duration& duration) override;
    boost::posix_time::ptime ExpiresAt() const override;
    std::size_t SetExpiresAt(const boost::posix_time::ptime& time) override;
    void AsyncWait(WaitHandler handler) override;
    std::size_t Cancel(boost::system::error_code& error) override;
    std::size_t Cancel() override;

private:
    boost::asio::deadline_timer m_timer;
};

}  // namespace flasyncwrapper
