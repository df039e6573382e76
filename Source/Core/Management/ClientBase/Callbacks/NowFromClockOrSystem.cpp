#include "Core/Management/ClientBase/Callbacks/NowFromClockOrSystem.h"

#include "Platform/Time/Clock.h"

namespace flclientbase {

boost::posix_time::ptime NowFromClockOrSystem(const std::shared_ptr<IFLBaseClock>& clock) {
    boost::posix_time::ptime time(boost::posix_time::not_a_date_time);
    if (clock) time = clock->GetTime();
    if (time.is_not_a_date_time()) return flplatform::Clock::Get().UtcNow();
    return time;
}

}  // namespace flclientbase
