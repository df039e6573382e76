#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "Platform/Foundation/FLSingleton.h"

namespace flmachelpers {

// Keeps the machine and the display awake while a session runs (a process activity) and wakes the display
// after the system has slept (a declaration of user activity). One shared instance.
class FLPowerManagement : public flplatform::FLSingleton<FLPowerManagement> {
public:
    // Logs "DisplayWakeup" and declares remote user activity named "Ferrolink user activity", passing the
    // previous assertion id in; stores the new id, or 0 when the declaration fails.
    void postUserActivity();
    void startDelayingIdleSleep();
    void stopDelayingIdleSleep();
    // Begins the activity unless one runs; the first one is kept.
    void beginActivity();
    // Ends the running activity; nothing without one.
    void endActivity();

    bool hasActivity() const;
    uint32_t assertionId() const;
    uint32_t userActivityAssertionId() const;
    // Nothing sets it: it reads false.
    bool isActivityAPIAvailable() const { return false; }

    // Tests only: forgets the activity token and the assertion ids without telling the power management.
    void resetForTests();

private:
    friend class flplatform::FLSingleton<FLPowerManagement>;
    FLPowerManagement() = default;
    ~FLPowerManagement();

    mutable std::mutex m_mutex;
    std::optional<uint64_t> m_activity;
    uint32_t m_assertionId = 0;
    uint32_t m_userActivityAssertionId = 0;
};

// The core's entry point for "the system has powered on again": postUserActivity on the shared instance.
void PostUserActivity();

}  // namespace flmachelpers
