#pragma once

#include <cstdint>

// The time the process started, in whole seconds of the monotonic clock (GetMonotonicTimeMs).

// Stores the monotonic clock now, in whole seconds, as the process start time.
void SetProcessStartTime();
// The stored start time; 0 before SetProcessStartTime.
uint32_t GetProcessStartTime();
// The monotonic clock now, in whole seconds.
uint32_t GetMonotonicTimeSeconds();
