#include "Core/Helper/AsyncWrapper/RecurringTimerFactory.h"

#include <utility>

#include "Core/Helper/AsyncWrapper/RecurringTimer.h"

namespace flasyncwrapper {

SharedRecurringTimer RecurringTimerFactory::CreateRecurringTimer(
    IRecurringTimer::Call tick, const boost::posix_time::time_duration& interval, bool startNow, bool repeat,
    bool fixedRate) {
    auto timer = std::make_shared<RecurringTimer>(std::move(tick), interval, repeat, fixedRate);
    SharedRecurringTimer result(timer);
    if (startNow) timer->Start();
    return result;
}

}  // namespace flasyncwrapper
