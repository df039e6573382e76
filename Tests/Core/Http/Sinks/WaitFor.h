#pragma once

#include <chrono>
#include <functional>

#include "Support/SimulatedClock.h"

namespace fltest {

// Waits until the condition holds or the real-time limit passed; true when it held. It looks again whenever
// a handler of the core's queues finishes (and every few milliseconds); time does not move. The limit only
// guards against a hanging test, it measures nothing. Needs the simulated clock of CoreRuntime.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    SimulatedClock* const clock = SimulatedClock::Installed();
    return clock != nullptr && clock->RunUntil(condition, limit);
}

}  // namespace fltest
