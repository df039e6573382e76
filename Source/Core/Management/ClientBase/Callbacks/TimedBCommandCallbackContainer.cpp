#include "Core/Management/ClientBase/Callbacks/TimedBCommandCallbackContainer.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/system/error_code.hpp>
#include <map>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioDeadlineTimerFactory.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/AsyncWrapper/IDeadlineTimer.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/MutexLock.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flclientbase {

namespace {

struct Entry {
    std::shared_ptr<IBCommandCallback> callback;
    std::shared_ptr<flasyncwrapper::IDeadlineTimer> timer;
};

void CancelTimer(const std::shared_ptr<flasyncwrapper::IDeadlineTimer>& timer) {
    if (timer) timer->Cancel();
}

}  // namespace

// The map and the flag. Timer handlers hold it weakly, so a time-out that fires after the container is
// gone finds nothing.
class TimedBCommandCallbackContainer::State : public std::enable_shared_from_this<State> {
public:
    State() : m_timerFactory(flasyncwrapper::GetGlobalIOService()) {}

    ~State() {
        flplatform::MutexLock lock(m_mutex);
        for (auto& [key, entry] : m_entries) CancelTimer(entry.timer);
    }

    Key Add(KeySpace keySpace, uint32_t id, std::shared_ptr<IBCommandCallback> callback,
            uint32_t timeoutSeconds) {
        if (!callback) return {0, KeySpace::None};
        const Key key{id, keySpace};
        std::shared_ptr<IBCommandCallback> replaced;
        {
            flplatform::MutexLock lock(m_mutex);
            if (!m_shutDown) {
                std::shared_ptr<flasyncwrapper::IDeadlineTimer> timer;
                if (timeoutSeconds != 0) timer = StartTimer(key, timeoutSeconds);
                auto [position, added] = m_entries.try_emplace(key);
                if (!added) {
                    CancelTimer(position->second.timer);
                    replaced = std::move(position->second.callback);
                }
                position->second = Entry{std::move(callback), std::move(timer)};
            }
        }
        if (callback) {
            // Shut down: the callback was not moved into the map.
            callback->OnFailure();
            return {0, KeySpace::None};
        }
        // The replaced caller gets its answer too, after the lock is released.
        if (replaced) replaced->OnFailure();
        return key;
    }

    std::shared_ptr<IBCommandCallback> Take(const Key& key) {
        return TakeIf(key, [](const Entry&) { return true; });
    }

    // Takes the entry of the key only when `holds` says it is the one the caller means.
    template <class Predicate>
    std::shared_ptr<IBCommandCallback> TakeIf(const Key& key, const Predicate& holds) {
        flplatform::MutexLock lock(m_mutex);
        auto position = m_entries.find(key);
        if (position == m_entries.end() || !holds(position->second)) return nullptr;
        CancelTimer(position->second.timer);
        auto callback = std::move(position->second.callback);
        m_entries.erase(position);
        return callback;
    }

    std::shared_ptr<IBCommandCallback> TakeIfCallback(const Key& key,
                                                      const std::shared_ptr<IBCommandCallback>& callback) {
        return TakeIf(key, [&](const Entry& entry) { return entry.callback == callback; });
    }

    CallbackList List(KeySpace keySpace) const {
        CallbackList list;
        flplatform::MutexLock lock(m_mutex);
        for (const auto& [key, entry] : m_entries) {
            if (key.second == keySpace) list.emplace_back(entry.callback, key.first);
        }
        return list;
    }

    void Shutdown() {
        std::map<Key, Entry> entries;
        {
            flplatform::MutexLock lock(m_mutex);
            entries.swap(m_entries);
            m_shutDown = true;
            for (auto& [key, entry] : entries) CancelTimer(entry.timer);
        }
        for (auto& [key, entry] : entries) entry.callback->OnFailure();
    }

private:
    // A timer that times out the entry under `key` while that entry still holds this very timer: the
    // handler of a timer whose entry was taken or replaced in the meantime leaves the key's new entry alone.
    std::shared_ptr<flasyncwrapper::IDeadlineTimer> StartTimer(const Key& key, uint32_t timeoutSeconds)
        FL_REQUIRES(m_mutex) {
        auto timer = m_timerFactory.CreateSharedTimer();
        timer->ExpiresFromNow(
            boost::posix_time::microseconds(static_cast<int64_t>(timeoutSeconds) * 1000000));
        timer->AsyncWait([weakState = weak_from_this(), key,
                          weakTimer = std::weak_ptr<flasyncwrapper::IDeadlineTimer>(timer)](
                             const boost::system::error_code& error) {
            if (error) return;
            auto state = weakState.lock();
            auto firedTimer = weakTimer.lock();
            if (!state || !firedTimer) return;
            auto callback = state->TakeIf(key, [&](const Entry& entry) { return entry.timer == firedTimer; });
            if (callback) callback->OnTimeout();
        });
        return timer;
    }

    flasyncwrapper::AsioDeadlineTimerFactory m_timerFactory;
    mutable flplatform::AnnotatedMutex m_mutex{"TimedBCommandCallbackContainer"};
    std::map<Key, Entry> m_entries FL_GUARDED_BY(m_mutex);
    bool m_shutDown FL_GUARDED_BY(m_mutex) = false;
};

TimedBCommandCallbackContainer::TimedBCommandCallbackContainer() : m_state(std::make_shared<State>()) {}

TimedBCommandCallbackContainer::~TimedBCommandCallbackContainer() = default;

TimedBCommandCallbackContainer::Key TimedBCommandCallbackContainer::AddCallback(
    KeySpace keySpace, uint32_t id, std::shared_ptr<IBCommandCallback> callback, uint32_t timeoutSeconds) {
    return m_state->Add(keySpace, id, std::move(callback), timeoutSeconds);
}

std::shared_ptr<IBCommandCallback> TimedBCommandCallbackContainer::TakeCallback(KeySpace keySpace,
                                                                                uint32_t id) {
    return m_state->Take(Key{id, keySpace});
}

TimedBCommandCallbackContainer::CallbackList TimedBCommandCallbackContainer::GetCallbacksOfKeySpace(
    KeySpace keySpace) const {
    return m_state->List(keySpace);
}

void TimedBCommandCallbackContainer::FailCallbacksOfKeySpace(KeySpace keySpace, int processTypeMask) {
    for (auto& [callback, id] : m_state->List(keySpace)) {
        if ((callback->GetProcessTypes() & processTypeMask) == 0) continue;
        // Only the one that takes the entry answers, so a reply or time-out racing with this gives one
        // answer; a callback that replaced this one under the same key meanwhile stays.
        if (m_state->TakeIfCallback(Key{id, keySpace}, callback)) callback->OnFailure();
    }
}

void TimedBCommandCallbackContainer::Shutdown() { m_state->Shutdown(); }

}  // namespace flclientbase
