#include "Core/Helper/AsyncWrapper/AsioDeadlineTimer.h"

#include <algorithm>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <utility>

#include "Platform/Time/Clock.h"

namespace flasyncwrapper {
namespace {

using flplatform::MonotonicTime;

// Durations beyond this many hours count as never (or always past); the monotonic clock starts near 0, so
// adding what is left cannot overflow.
constexpr int64_t kLongestHours = 24 * 365 * 100;

// A duration on the monotonic clock; the infinities stand for "never" and "always past".
MonotonicTime DeadlineAfter(MonotonicTime now, const boost::posix_time::time_duration& duration) {
    if (duration.is_pos_infinity() || duration.is_not_a_date_time()) return MonotonicTime::max();
    if (duration.is_neg_infinity()) return MonotonicTime::min();
    if (duration.hours() >= kLongestHours) return MonotonicTime::max();
    if (duration.hours() <= -kLongestHours) return MonotonicTime::min();
    return now + std::chrono::microseconds(duration.total_microseconds());
}

}  // namespace

AsioDeadlineTimer::AsioDeadlineTimer(boost::asio::io_context& ioService) : m_ioService(ioService) {}

AsioDeadlineTimer::~AsioDeadlineTimer() { Cancel(); }

std::size_t AsioDeadlineTimer::ExpiresFromNow(const boost::posix_time::time_duration& duration) {
    flplatform::IClock& clock = flplatform::Clock::Get();
    std::lock_guard lock(m_mutex);
    const std::size_t cancelled = CancelLocked();
    m_expiry = clock.UtcNow() + duration;
    m_deadline = DeadlineAfter(clock.MonotonicNow(), duration);
    return cancelled;
}

boost::posix_time::ptime AsioDeadlineTimer::ExpiresAt() const {
    std::lock_guard lock(m_mutex);
    return m_expiry;
}

std::size_t AsioDeadlineTimer::SetExpiresAt(const boost::posix_time::ptime& time) {
    flplatform::IClock& clock = flplatform::Clock::Get();
    std::lock_guard lock(m_mutex);
    const std::size_t cancelled = CancelLocked();
    m_expiry = time;
    if (time.is_pos_infinity() || time.is_not_a_date_time()) {
        m_deadline = MonotonicTime::max();
    } else if (time.is_neg_infinity()) {
        m_deadline = MonotonicTime::min();
    } else {
        // Read both clocks once: the distance from UTC now becomes the distance from monotonic now.
        const boost::posix_time::ptime utcNow = clock.UtcNow();
        m_deadline = DeadlineAfter(clock.MonotonicNow(), time - utcNow);
    }
    return cancelled;
}

void AsioDeadlineTimer::AsyncWait(WaitHandler handler) {
    flplatform::IClock& clock = flplatform::Clock::Get();
    std::lock_guard lock(m_mutex);
    std::erase_if(m_waits, [](const auto& wait) { return wait.expired(); });
    // A timer never set waits until it is cancelled.
    m_waits.push_back(
        clock.WaitUntil(m_ioService, m_deadline.value_or(MonotonicTime::max()), std::move(handler)));
}

std::size_t AsioDeadlineTimer::Cancel(boost::system::error_code& error) {
    error = boost::system::error_code();
    return Cancel();
}

std::size_t AsioDeadlineTimer::Cancel() {
    std::lock_guard lock(m_mutex);
    return CancelLocked();
}

std::optional<MonotonicTime> AsioDeadlineTimer::MonotonicExpiry() const {
    std::lock_guard lock(m_mutex);
    return m_deadline;
}

std::size_t AsioDeadlineTimer::SetMonotonicExpiry(MonotonicTime deadline) {
    flplatform::IClock& clock = flplatform::Clock::Get();
    std::lock_guard lock(m_mutex);
    const std::size_t cancelled = CancelLocked();
    m_deadline = deadline;
    if (deadline == MonotonicTime::max()) {
        m_expiry = boost::posix_time::pos_infin;
    } else if (deadline == MonotonicTime::min()) {
        m_expiry = boost::posix_time::neg_infin;
    } else {
        const boost::posix_time::ptime utcNow = clock.UtcNow();
        const auto fromNow =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - clock.MonotonicNow());
        m_expiry = utcNow + boost::posix_time::microseconds(fromNow.count());
    }
    return cancelled;
}

std::size_t AsioDeadlineTimer::CancelLocked() {
    // The clock only hands the aborted handlers to the io_context; nothing runs inside this call.
    std::size_t cancelled = 0;
    for (const auto& entry : m_waits) {
        if (const auto wait = entry.lock()) {
            if (wait->Cancel()) ++cancelled;
        }
    }
    m_waits.clear();
    return cancelled;
}

}  // namespace flasyncwrapper
