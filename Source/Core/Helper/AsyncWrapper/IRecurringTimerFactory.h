#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <memory>

#include "Core/Helper/AsyncWrapper/IRecurringTimer.h"
#include "Core/Helper/Std/nn.h"

namespace flasyncwrapper {

using SharedRecurringTimer = flstd::nn<std::shared_ptr<IRecurringTimer>>;

class IRecurringTimerFactory {
public:
    virtual ~IRecurringTimerFactory() = default;

    // A new timer calling `tick` every `interval` (once when `repeat` is clear). A fixed-rate timer keeps
    // a fixed grid of expiries; the others schedule each tick one interval after the previous one ran.
    // `startNow` calls Start before returning.
    virtual SharedRecurringTimer CreateRecurringTimer(IRecurringTimer::Call tick,
                                                      const boost::posix_time::time_duration& interval,
                                                      bool startNow, bool repeat, bool fixedRate) = 0;
};

}  // namespace flasyncwrapper
