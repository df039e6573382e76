#pragma once

#include <cstdint>

// The wall-clock time as microseconds since the Unix epoch (seconds * 1,000,000 + microseconds), read from
// the process-wide clock (flplatform::Clock). The wall clock may jump when the system time is set: take
// differences as int64_t and do not rely on them being positive.
uint64_t GetTimeOfDayMicros();
