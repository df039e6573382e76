#include "Core/Management/ClientBase/Callbacks/ReferenceClock.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <stdexcept>
#include <utility>

#include "Platform/Threads/MutexLock.h"

namespace flclientbase {

ReferenceClock::ReferenceClock(std::shared_ptr<IDurationTimer> tickSource)
    : m_tickSource(std::move(tickSource)) {
    if (!m_tickSource) throw std::invalid_argument("ReferenceClock: no tick source");
}

void ReferenceClock::SetReference(const boost::posix_time::ptime& time) {
    // The tick is read before the lock, so the lock never waits for the tick source.
    const auto tick = static_cast<uint32_t>(m_tickSource->GetTickCount());
    flplatform::MutexLock lock(m_mutex);
    m_referenceTime = time;
    m_referenceTick = tick;
}

boost::posix_time::ptime ReferenceClock::Now() {
    const auto tick = static_cast<uint32_t>(m_tickSource->GetTickCount());
    boost::posix_time::ptime referenceTime;
    uint32_t referenceTick = 0;
    {
        flplatform::MutexLock lock(m_mutex);
        referenceTime = m_referenceTime;
        referenceTick = m_referenceTick;
    }
    if (tick < referenceTick || referenceTime.is_not_a_date_time()) return boost::posix_time::not_a_date_time;
    return referenceTime + boost::posix_time::milliseconds(static_cast<int64_t>(tick - referenceTick));
}

void ReferenceClock::Reset() {
    flplatform::MutexLock lock(m_mutex);
    m_referenceTime = boost::posix_time::not_a_date_time;
    m_referenceTick = 0xFFFFFFFFu;
}

uint32_t ReferenceClock::GetTicksUntilWrap() { return m_tickSource->GetTicksUntilWrap(); }

}  // namespace flclientbase
