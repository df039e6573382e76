#pragma once

#include <cstdint>

namespace flhelper {

// The next id for a request command (parameter 255). The process-wide counter starts at
// (process id * 100000) mod 2^32; every call adds 1 atomically and never hands out 0.
uint32_t GetNextBCommandID();

// Sets the counter so that tests can reach its wrap-around. The next id is `value` + 1 (skipping 0).
void SetBCommandIDCounterForTests(uint32_t value);

}  // namespace flhelper
