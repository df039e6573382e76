#include "Core/Helper/AsyncWrapper/AsioDeadlineTimer.h"

#include <utility>

namespace flasyncwrapper {

AsioDeadlineTimer::AsioDeadlineTimer(boost::asio::io_context& ioService) : m_timer(ioService) {}

std::size_t AsioDeadlineTimer::ExpiresFromNow(const boost::posix_time::time_duration& duration) {
    return m_timer.expires_from_now(duration);
}

boost::posix_time::ptime AsioDeadlineTimer::ExpiresAt() const { return m_timer.expires_at(); }

std::size_t AsioDeadlineTimer::SetExpiresAt(const boost::posix_time::ptime& time) {
    boost::system::error_code ignored;
    return m_timer.expires_at(time, ignored);
}

void AsioDeadlineTimer::AsyncWait(WaitHandler handler) { m_timer.async_wait(std::move(handler)); }

std::size_t AsioDeadlineTimer::Cancel(boost::system::error_code& error) {
    const std::size_t cancelled = m_timer.cancel(error);
    error = boost::system::error_code();
    return cancelled;
}

std::size_t AsioDeadlineTimer::Cancel() {
    boost::system::error_code ignored;
    return m_timer.cancel(ignored);
}

}  // namespace flasyncwrapper
