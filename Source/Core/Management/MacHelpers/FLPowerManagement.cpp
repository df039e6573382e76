#include "Core/Management/MacHelpers/FLPowerManagement.h"

#include <boost/format.hpp>

#include "Core/Helper/Logging/ROVovaduz.h"
#include "Platform/Power/SystemPowerManagement.h"

namespace flmachelpers {

// The shared instance lives until the process exits, after the power management it would talk to may be
// gone; an activity still running then ends with the process.
FLPowerManagement::~FLPowerManagement() = default;

void FLPowerManagement::postUserActivity() {
    ROVovaduz::sharedInstance().logWithFormat(boost::wformat(L"DisplayWakeup"));
    std::lock_guard<std::mutex> lock(m_mutex);
    uint32_t assertion = m_userActivityAssertionId;
    const bool declared = flplatform::SystemPowerManagement::Global().DeclareUserActivity(
        "Ferrolink user activity", flplatform::IPowerManagement::UserActivityKind::Remote, assertion);
    m_userActivityAssertionId = declared ? assertion : 0;
}

void FLPowerManagement::startDelayingIdleSleep() { beginActivity(); }

void FLPowerManagement::stopDelayingIdleSleep() { endActivity(); }

void FLPowerManagement::beginActivity() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_activity) return;
    m_activity = flplatform::SystemPowerManagement::Global().BeginActivity(
        flplatform::IPowerManagement::kActivityUserInitiated |
            flplatform::IPowerManagement::kActivityIdleDisplaySleepDisabled,
        "Ferrolink session is active");
}

void FLPowerManagement::endActivity() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_activity) return;
    flplatform::SystemPowerManagement::Global().EndActivity(*m_activity);
    m_activity.reset();
}

bool FLPowerManagement::hasActivity() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_activity.has_value();
}

uint32_t FLPowerManagement::assertionId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_assertionId;
}

uint32_t FLPowerManagement::userActivityAssertionId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userActivityAssertionId;
}

void FLPowerManagement::resetForTests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_activity.reset();
    m_assertionId = 0;
    m_userActivityAssertionId = 0;
}

void PostUserActivity() { FLPowerManagement::sharedInstance().postUserActivity(); }

}  // namespace flmachelpers
