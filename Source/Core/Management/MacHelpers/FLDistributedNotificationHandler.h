#pragma once

#include <cstdint>
#include <string>

#include "Core/Management/MacHelpers/DistributedNotificationCenter.h"

namespace flmachelpers {

// Observes one distributed notification for as long as it exists.
class FLDistributedNotificationHandler {
public:
    // Suspension behaviours; this program delivers every notification at once.
    static constexpr int kSuspensionBehaviorDeliverImmediately = 4;

    FLDistributedNotificationHandler(const std::string& notificationName,
                                     DistributedNotificationCenter::Callback callback,
                                     int suspensionBehavior = kSuspensionBehaviorDeliverImmediately);
    ~FLDistributedNotificationHandler();

    FLDistributedNotificationHandler(const FLDistributedNotificationHandler&) = delete;
    FLDistributedNotificationHandler& operator=(const FLDistributedNotificationHandler&) = delete;

    const std::string& notificationName() const { return m_name; }
    int suspensionBehavior() const { return m_suspensionBehavior; }

private:
    std::string m_name;
    int m_suspensionBehavior;
    uint64_t m_observerId;
};

}  // namespace flmachelpers
