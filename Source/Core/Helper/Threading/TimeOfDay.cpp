#include "Core/Helper/Threading/TimeOfDay.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Platform/Time/Clock.h"

uint64_t GetTimeOfDayMicros() {
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return static_cast<uint64_t>((flplatform::Clock::Get().UtcNow() - epoch).total_microseconds());
}
