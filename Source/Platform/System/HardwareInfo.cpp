#include "Platform/System/HardwareInfo.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace flplatform {
namespace {

// The override for tests, or kNoOverride; an atomic so that tests may set it while workers read it.
constexpr int64_t kNoOverride = -1;
std::atomic<int64_t> g_processorOverride{kNoOverride};

}  // namespace

unsigned HardwareInfo::NumberOfProcessors() {
    const int64_t forced = g_processorOverride.load(std::memory_order_acquire);
    if (forced != kNoOverride) return static_cast<unsigned>(forced);
    // The standard library answers 0 when the count is not computable, which is the answer callers expect
    // from a failed query.
    return std::thread::hardware_concurrency();
}

void HardwareInfo::SetNumberOfProcessorsForTests(std::optional<unsigned> count) {
    g_processorOverride.store(count ? static_cast<int64_t>(*count) : kNoOverride, std::memory_order_release);
}

}  // namespace flplatform
