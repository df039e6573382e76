#include "Platform/Time/SystemClock.h"

#include <time.h>

#include <boost/asio/steady_timer.hpp>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <mutex>
#include <utility>

#include "Platform/Time/CountedCall.h"

namespace flplatform {
namespace {

static_assert(std::chrono::steady_clock::period::den == 1'000'000'000,
              "the monotonic clock counts nanoseconds");

// One steady timer. Its pending completion owns it, so it lives exactly as long as the wait.
class SteadyWait : public IClockWait, public std::enable_shared_from_this<SteadyWait> {
public:
    SteadyWait(boost::asio::io_context& io, MonotonicTime deadline) : m_timer(io, deadline) {}

    void Start(IClock::WaitHandler handler) {
        m_timer.async_wait([self = shared_from_this(),
                            handler = std::move(handler)](const boost::system::error_code& error) mutable {
            // Counted while it runs and until what it captured is released, like every other handler of
            // the core's queues.
            MakeCounted(std::move(handler))(error);
        });
    }

    bool Cancel() override {
        // The timer object is not safe for concurrent calls; its completion does not touch it.
        std::lock_guard lock(m_mutex);
        return m_timer.cancel() > 0;
    }

private:
    std::mutex m_mutex;
    boost::asio::steady_timer m_timer;
};

}  // namespace

boost::posix_time::ptime SystemClock::UtcNow() const {
    timespec now{};
    // CLOCK_REALTIME cannot fail with a valid clock id and buffer.
    clock_gettime(CLOCK_REALTIME, &now);
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return epoch + boost::posix_time::seconds(now.tv_sec) +
           boost::posix_time::microseconds(now.tv_nsec / 1000);
}

MonotonicTime SystemClock::MonotonicNow() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return MonotonicTime(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

std::shared_ptr<IClockWait> SystemClock::WaitUntil(boost::asio::io_context& io, MonotonicTime deadline,
                                                   WaitHandler handler) {
    auto wait = std::make_shared<SteadyWait>(io, deadline);
    wait->Start(std::move(handler));
    return wait;
}

void SystemClock::DropWaits(boost::asio::io_context&) {}

}  // namespace flplatform
