#pragma once

#include <functional>
#include <memory>

#include "Platform/ScreenLock/ScreenLockProvider.h"

namespace flsystem {

// Follows the lock state of the session's screen: it starts at the queried state, then follows the
// system's lock and unlock notifications, and calls its callback on each real change (a lock notification
// while already locked does not call it).
//
// Any thread may call. The callback runs on the thread that changed the state (for notifications, the
// thread that delivers them), outside the observer's lock, so it may use the observer. A notification
// being delivered while the observer is destroyed may still call the callback once.
class ScreenLockStateObserver {
public:
    using Callback = std::function<void(bool screenLocked)>;

    // The current state of the session: locked when the system says so; without lock information, not
    // locked.
    static bool queryCGSessionScreenLocked();

    // Starts at the queried state and subscribes to the notifications. No callback is set yet, so none is
    // called for the initial state.
    ScreenLockStateObserver();
    // Stops following the notifications.
    ~ScreenLockStateObserver();

    ScreenLockStateObserver(const ScreenLockStateObserver&) = delete;
    ScreenLockStateObserver& operator=(const ScreenLockStateObserver&) = delete;

    bool screenLocked() const;
    // Sets the state; when it differs from the previous one and a callback is set, calls it with the new
    // state.
    void setScreenLocked(bool screenLocked);

    Callback callback() const;
    // Keeps a copy of the callback (an empty one removes it).
    void setCallback(Callback callback);

    // The system's notifications: locked, unlocked.
    void screenIsLockedNotification();
    void screenIsUnLockedNotification();

private:
    struct State;

    std::shared_ptr<State> m_state;
    flplatform::ScreenLockProvider::Subscription m_subscription = 0;
};

}  // namespace flsystem
