#include "Core/Helper/Threading/TimeOfDay.h"

#include <sys/time.h>

uint64_t GetTimeOfDayMicros() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_usec);
}
