#include "Core/Helper/Threading/SingleShotTimerRegistrar.h"

#include <stdexcept>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioDeadlineTimerFactory.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

SingleShotTimerRegistrar::SingleShotTimerRegistrar()
    : m_factory(
          std::make_unique<flasyncwrapper::AsioDeadlineTimerFactory>(flasyncwrapper::GetGlobalIOService())),
      m_open(std::make_shared<std::atomic<bool>>(true)) {}

SingleShotTimerRegistrar::~SingleShotTimerRegistrar() { CancelTimers(); }

void SingleShotTimerRegistrar::RegisterTimer(Callback callback,
                                             const boost::posix_time::time_duration& duration) {
    if (!callback)
        throw std::invalid_argument("SingleShotTimerRegistrar::RegisterTimer: the callback is empty");

    std::lock_guard<std::mutex> lock(m_registrarMutex);
    if (!m_open->load()) {
        FL_LOG(LogLevelWarning,
               L"SingleShotTimerRegistrar::RegisterTimer: Timer registrations not possible.");
        return;
    }

    std::shared_ptr<flasyncwrapper::IDeadlineTimer> timer = m_factory->CreateSharedTimer();
    {
        std::lock_guard<std::mutex> listLock(m_timersMutex);
        std::erase_if(m_timers, [](const auto& entry) { return entry.expired(); });
        m_timers.push_back(timer);
    }
    timer->ExpiresFromNow(duration);
    // The handler owns the timer, so the timer lives exactly as long as its pending wait.
    timer->AsyncWait(
        [timer, open = m_open, callback = std::move(callback)](const boost::system::error_code& error) {
            if (error || !open->load()) return;
            callback();
        });
}

void SingleShotTimerRegistrar::CancelTimers() {
    std::lock_guard<std::mutex> lock(m_registrarMutex);
    m_open->store(false);

    std::vector<std::weak_ptr<flasyncwrapper::IDeadlineTimer>> timers;
    {
        std::lock_guard<std::mutex> listLock(m_timersMutex);
        timers = m_timers;
    }
    for (const auto& entry : timers) {
        if (const auto timer = entry.lock()) {
            boost::system::error_code ignored;
            timer->Cancel(ignored);
        }
    }
}

}  // namespace flhelper
