#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <condition_variable>
#include <mutex>

namespace flstd {

// A waitable state. 0 means "not signalled"; any other value is the signalled state handed to the waiter.
// A wait that times out stores 2. With auto reset a wait that returns clears the state. Safe for any
// number of threads.
class Event {
public:
    static constexpr int NotSignalled = 0;
    static constexpr int TimedOut = 2;

    explicit Event(bool autoReset);

    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Waits until the state is not 0 or the time-out has passed (then the state becomes 2) and returns
    // the state. boost::posix_time::pos_infin waits without limit; a zero or negative time-out does not
    // block.
    int Wait(boost::posix_time::time_duration timeout);

    // Stores 0.
    void Reset();

    // Stores the state and wakes one waiter, or all waiters when `broadcast` is set.
    void Set(int state, bool broadcast);

    int GetState() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    int m_state = NotSignalled;
    const bool m_autoReset;
};

}  // namespace flstd
