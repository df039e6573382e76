#include "Platform/Time/Clock.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "Platform/Time/SystemClock.h"

namespace flplatform {
namespace {

// Never destroyed: objects torn down at process exit may still read the clock.
IClock& System() {
    static IClock* const system = new SystemClock();
    return *system;
}

std::atomic<IClock*> g_current{nullptr};
std::mutex g_installMutex;
std::shared_ptr<IClock>& Installed() {
    static auto* const installed = new std::shared_ptr<IClock>();
    return *installed;
}

}  // namespace

IClock& Clock::Get() {
    IClock* const current = g_current.load(std::memory_order_acquire);
    return current != nullptr ? *current : System();
}

void Clock::InstallForTests(std::shared_ptr<IClock> clock) {
    std::shared_ptr<IClock> previous;
    {
        std::lock_guard lock(g_installMutex);
        previous = std::exchange(Installed(), std::move(clock));
        g_current.store(Installed().get(), std::memory_order_release);
    }
}

void Clock::ResetForTests() { InstallForTests(nullptr); }

}  // namespace flplatform
