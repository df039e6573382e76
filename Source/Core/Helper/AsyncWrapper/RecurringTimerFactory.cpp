#include "Core/Helper/AsyncWrapper/RecurringTimerFactory.h"

#include <mutex>
#include <utility>

#include "Core/Helper/AsyncWrapper/RecurringTimer.h"

namespace flasyncwrapper {

SharedRecurringTimer RecurringTimerFactory::CreateRecurringTimer(
    IRecurringTimer::Call tick, const boost::posix_time::time_duration& interval, bool startNow, bool repeat,
    bool fixedRate) {
    auto timer = std::make_shared<RecurringTimer>(std::move(tick), interval, repeat, fixedRate);
    SharedRecurringTimer result(timer);
    if (startNow) timer->Start();
    return result;
}

namespace {
std::mutex g_instanceMutex;
std::shared_ptr<RecurringTimerFactory> g_instance;
}  // namespace

std::shared_ptr<RecurringTimerFactory> RecurringTimerFactory::GetInstance() {
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) g_instance = std::make_shared<RecurringTimerFactory>();
    return g_instance;
}

void RecurringTimerFactory::Destroy() {
    std::shared_ptr<RecurringTimerFactory> previous;
    std::lock_guard lock(g_instanceMutex);
    previous = std::move(g_instance);
}

}  // namespace flasyncwrapper
