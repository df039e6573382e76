#include "Core/Http/Interface/CurlDuration.h"

namespace flhttp {

long DurationToCurlMilliseconds(const boost::posix_time::time_duration& duration) {
    if (duration.is_special()) {
        return 0;
    }
    return static_cast<long>(duration.total_microseconds() / 1000);
}

}  // namespace flhttp
