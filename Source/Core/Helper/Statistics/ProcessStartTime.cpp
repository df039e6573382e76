#include "Core/Helper/Statistics/ProcessStartTime.h"

#include <atomic>

#include "Core/Helper/Utilities/MonotonicTime.h"

namespace {

std::atomic<uint32_t> g_processStartTime{0};

}  // namespace

void SetProcessStartTime() { g_processStartTime.store(GetMonotonicTimeSeconds()); }

uint32_t GetProcessStartTime() { return g_processStartTime.load(); }

uint32_t GetMonotonicTimeSeconds() { return static_cast<uint32_t>(GetMonotonicTimeMs() / 1000); }
