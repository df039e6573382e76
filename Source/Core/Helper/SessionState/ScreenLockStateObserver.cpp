#include "Core/Helper/SessionState/ScreenLockStateObserver.h"

#include <mutex>
#include <utility>

namespace flsystem {

// Shared with the notification subscription, which may outlive the observer while a delivery runs.
struct ScreenLockStateObserver::State {
    mutable std::mutex mutex;
    bool screenLocked = false;
    Callback callback;

    void Set(bool locked) {
        Callback toCall;
        {
            std::lock_guard lock(mutex);
            const bool changed = screenLocked != locked;
            screenLocked = locked;
            if (changed) toCall = callback;
        }
        if (toCall) toCall(locked);
    }
};

bool ScreenLockStateObserver::queryCGSessionScreenLocked() {
    return flplatform::ScreenLockProvider::Global().QueryLocked().value_or(false);
}

ScreenLockStateObserver::ScreenLockStateObserver() : m_state(std::make_shared<State>()) {
    m_state->screenLocked = queryCGSessionScreenLocked();
    const std::weak_ptr<State> weak = m_state;
    m_subscription = flplatform::ScreenLockProvider::Global().Subscribe([weak](bool locked) {
        if (const auto state = weak.lock()) state->Set(locked);
    });
}

ScreenLockStateObserver::~ScreenLockStateObserver() {
    flplatform::ScreenLockProvider::Global().Unsubscribe(m_subscription);
    std::lock_guard lock(m_state->mutex);
    m_state->callback = nullptr;
}

bool ScreenLockStateObserver::screenLocked() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->screenLocked;
}

void ScreenLockStateObserver::setScreenLocked(bool screenLocked) { m_state->Set(screenLocked); }

ScreenLockStateObserver::Callback ScreenLockStateObserver::callback() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->callback;
}

void ScreenLockStateObserver::setCallback(Callback callback) {
    std::lock_guard lock(m_state->mutex);
    m_state->callback = std::move(callback);
}

void ScreenLockStateObserver::screenIsLockedNotification() { setScreenLocked(true); }

void ScreenLockStateObserver::screenIsUnLockedNotification() { setScreenLocked(false); }

}  // namespace flsystem
