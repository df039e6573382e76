#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <cstdint>
#include <memory>

#include "Core/Management/ClientBase/Callbacks/IDurationTimer.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flclientbase {

// Turns ticks into wall-clock time: a reference time taken together with the tick count of that moment,
// carried forward by the ticks since. Safe for calls from several threads.
class ReferenceClock {
public:
    // `tickSource` must not be empty.
    explicit ReferenceClock(std::shared_ptr<IDurationTimer> tickSource);

    ReferenceClock(const ReferenceClock&) = delete;
    ReferenceClock& operator=(const ReferenceClock&) = delete;

    // Takes `time` as the time of the current tick.
    void SetReference(const boost::posix_time::ptime& time);
    // The reference time plus the milliseconds ticked since; not-a-date-time while unset, and when the
    // 32-bit tick count has wrapped below the reference tick.
    boost::posix_time::ptime Now();
    // Back to unset.
    void Reset();
    // The tick source's GetTicksUntilWrap.
    uint32_t GetTicksUntilWrap();

private:
    const std::shared_ptr<IDurationTimer> m_tickSource;
    flplatform::AnnotatedMutex m_mutex{"ReferenceClock"};
    boost::posix_time::ptime m_referenceTime FL_GUARDED_BY(m_mutex);
    uint32_t m_referenceTick FL_GUARDED_BY(m_mutex) = 0xFFFFFFFFu;
};

}  // namespace flclientbase
