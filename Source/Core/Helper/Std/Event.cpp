#include "Core/Helper/Std/Event.h"

#include <chrono>

namespace flstd {

namespace {

// Longer time-outs than this are waited for without limit: a deadline that far ahead could not be
// represented by the steady clock.
constexpr std::chrono::hours MaxFiniteTimeout(24 * 365 * 100);

}  // namespace

Event::Event(bool autoReset) : m_autoReset(autoReset) {}

int Event::Wait(boost::posix_time::time_duration timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_state == NotSignalled) {
        if (timeout.is_pos_infinity() ||
            (!timeout.is_special() &&
             std::chrono::microseconds(timeout.total_microseconds()) > MaxFiniteTimeout)) {
            m_condition.wait(lock, [this] { return m_state != NotSignalled; });
        } else {
            // Negative infinity, "not a date time" and negative durations do not block.
            const int64_t micros =
                (timeout.is_special() || timeout.is_negative()) ? 0 : timeout.total_microseconds();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
            if (!m_condition.wait_until(lock, deadline, [this] { return m_state != NotSignalled; })) {
                m_state = TimedOut;
            }
        }
    }
    const int result = m_state;
    if (m_autoReset) {
        m_state = NotSignalled;
    }
    return result;
}

void Event::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = NotSignalled;
}

void Event::Set(int state, bool broadcast) {
    // Notify while holding the lock: a waiter that returns may destroy the event at once, which must not
    // happen while this call still uses the condition variable.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = state;
    if (broadcast) {
        m_condition.notify_all();
    } else {
        m_condition.notify_one();
    }
}

int Event::GetState() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

}  // namespace flstd
