#pragma once

#include <memory>

#include "Core/Helper/AsyncWrapper/IRecurringTimerFactory.h"

namespace flasyncwrapper {

// Makes RecurringTimers on the process-wide I/O service.
class RecurringTimerFactory : public IRecurringTimerFactory {
public:
    SharedRecurringTimer CreateRecurringTimer(IRecurringTimer::Call tick,
                                              const boost::posix_time::time_duration& interval, bool startNow,
                                              bool repeat, bool fixedRate) override;

    // The process-wide factory, created on first use. Any thread.
    static std::shared_ptr<RecurringTimerFactory> GetInstance();
    // Drops the process-wide factory; the next GetInstance makes a new one. Copies already taken stay valid.
    static void Destroy();
};

}  // namespace flasyncwrapper
