#pragma once

#include "Core/Helper/AsyncWrapper/IRecurringTimerFactory.h"

namespace flasyncwrapper {

// Makes RecurringTimers on the process-wide I/O service.
class RecurringTimerFactory : public IRecurringTimerFactory {
public:
    SharedRecurringTimer CreateRecurringTimer(IRecurringTimer::Call tick,
                                              const boost::posix_time::time_duration& interval, bool startNow,
                                              bool repeat, bool fixedRate) override;
};

}  // namespace flasyncwrapper
