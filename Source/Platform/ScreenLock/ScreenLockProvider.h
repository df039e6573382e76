#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace flplatform {

// What the system tells about the lock state of the user session's screen: the current state and the
// lock and unlock notifications.
//
// On this platform the session's lock state is kept by the login manager and reachable only over the
// system message bus (logind's "LockedHint"), which the program does not use; its state files hold no
// lock state. So the system gives no lock information (QueryLocked answers none, which counts as unlocked)
// and sends no notifications. Tests inject both.
//
// Any thread may call. Notifications are delivered on the thread that posts them, outside the provider's
// lock, so a listener may subscribe or unsubscribe from within.
class ScreenLockProvider {
public:
    // Told of each lock (true) or unlock (false) notification, also when it repeats the current state.
    using Listener = std::function<void(bool locked)>;
    using Subscription = uint64_t;

    static ScreenLockProvider& Global();

    // The screen is locked (true), unlocked (false), or the system gives no lock information.
    std::optional<bool> QueryLocked() const;

    // Adds a listener; the answer removes it again. An empty listener is not added (answer 0).
    Subscription Subscribe(Listener listener);
    // Removes the listener; unknown subscriptions are ignored. A notification already being delivered
    // may still reach it.
    void Unsubscribe(Subscription subscription);

    // Tests only: the state QueryLocked answers from now on (none: no information).
    void SetLockStateForTests(std::optional<bool> locked);
    // Tests only: a lock (true) or unlock (false) notification of the system; it also sets the state.
    void PostNotificationForTests(bool locked);
    // Tests only: no lock information, no listeners.
    void ResetForTests();

private:
    ScreenLockProvider() = default;
    void Notify(bool locked);

    mutable std::mutex m_mutex;
    std::optional<bool> m_injectedState;
    std::map<Subscription, Listener> m_listeners;
    Subscription m_nextSubscription = 1;
};

}  // namespace flplatform
