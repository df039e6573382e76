#include "Core/Management/MacHelpers/FLDistributedNotificationHandler.h"

namespace flmachelpers {

FLDistributedNotificationHandler::FLDistributedNotificationHandler(
    const std::string& notificationName, DistributedNotificationCenter::Callback callback,
    int suspensionBehavior)
    : m_name(notificationName),
      m_suspensionBehavior(suspensionBehavior),
      m_observerId(DistributedNotificationCenter::defaultCenter().addObserver(notificationName,
                                                                              std::move(callback))) {}

FLDistributedNotificationHandler::~FLDistributedNotificationHandler() {
    DistributedNotificationCenter::defaultCenter().removeObserver(m_observerId);
}

}  // namespace flmachelpers
