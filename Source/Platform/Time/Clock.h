#pragma once

#include <memory>

#include "Platform/Time/IClock.h"

namespace flplatform {

// The process-wide clock: every "now" of the core and every timed wait of its timers comes from here. It
// is the system clock unless a test installed another one.
class Clock {
public:
    // The clock in force. Any thread.
    static IClock& Get();

    // Tests only: from now on Get answers `clock`, which is kept until the next install or reset. Install
    // and reset while no other thread reads the clock.
    static void InstallForTests(std::shared_ptr<IClock> clock);
    // Tests only: back to the system clock; the installed clock is released.
    static void ResetForTests();
};

}  // namespace flplatform
