#pragma once

#include <cstdint>

// Milliseconds of a clock that never goes back (it does not follow changes of the wall-clock time); only
// differences of its values mean something.
uint64_t GetMonotonicTimeMs();
