#include "Core/Helper/AsyncWrapper/RecurringTimerRegistry.h"

#include <utility>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/AsyncWrapper/RecurringTimer.h"
#include "Platform/Threads/MutexLock.h"

namespace flasyncwrapper {

RecurringTimerRegistry& RecurringTimerRegistry::Instance() {
    static RecurringTimerRegistry* const registry = new RecurringTimerRegistry();
    return *registry;
}

bool RecurringTimerRegistry::Enter(const std::shared_ptr<RecurringTimer>& timer) {
    flplatform::MutexLock lock(m_mutex);
    if (m_closed) return false;
    m_timers.insert(timer);
    return true;
}

void RecurringTimerRegistry::LeaveWhenDone(const std::shared_ptr<RecurringTimer>& timer) {
    flplatform::MutexLock lock(m_mutex);
    if (timer->ShouldLeaveRegistry()) m_timers.erase(timer);
}

void RecurringTimerRegistry::CloseAndStopAll() {
    flplatform::MutexLock lock(m_mutex);
    m_closed = true;
    for (const auto& timer : m_timers) timer->Stop();
}

std::size_t RecurringTimerRegistry::Count() const {
    flplatform::MutexLock lock(m_mutex);
    return m_timers.size();
}

void RecurringTimerRegistry::ResetForTests(bool releaseTimers) {
    std::set<std::shared_ptr<RecurringTimer>> timers;
    {
        flplatform::MutexLock lock(m_mutex);
        timers.swap(m_timers);
        m_closed = false;
    }
    if (!releaseTimers && !timers.empty()) {
        // Destroying these would touch the io_context they were made on, which is gone.
        static auto* const abandoned = new std::vector<std::shared_ptr<RecurringTimer>>();
        abandoned->insert(abandoned->end(), timers.begin(), timers.end());
    }
}

void StopAllRecurringTimers() { RecurringTimerRegistry::Instance().CloseAndStopAll(); }

std::size_t GetRecurringTimerCountForTests() { return RecurringTimerRegistry::Instance().Count(); }

}  // namespace flasyncwrapper
