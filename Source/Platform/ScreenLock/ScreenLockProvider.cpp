#include "Platform/ScreenLock/ScreenLockProvider.h"

#include <utility>
#include <vector>

namespace flplatform {

ScreenLockProvider& ScreenLockProvider::Global() {
    static ScreenLockProvider provider;
    return provider;
}

std::optional<bool> ScreenLockProvider::QueryLocked() const {
    std::lock_guard lock(m_mutex);
    return m_injectedState;
}

ScreenLockProvider::Subscription ScreenLockProvider::Subscribe(Listener listener) {
    if (!listener) return 0;
    std::lock_guard lock(m_mutex);
    const Subscription subscription = m_nextSubscription++;
    m_listeners.emplace(subscription, std::move(listener));
    return subscription;
}

void ScreenLockProvider::Unsubscribe(Subscription subscription) {
    std::lock_guard lock(m_mutex);
    m_listeners.erase(subscription);
}

void ScreenLockProvider::SetLockStateForTests(std::optional<bool> locked) {
    std::lock_guard lock(m_mutex);
    m_injectedState = locked;
}

void ScreenLockProvider::PostNotificationForTests(bool locked) {
    {
        std::lock_guard lock(m_mutex);
        m_injectedState = locked;
    }
    Notify(locked);
}

void ScreenLockProvider::ResetForTests() {
    std::lock_guard lock(m_mutex);
    m_injectedState.reset();
    m_listeners.clear();
}

void ScreenLockProvider::Notify(bool locked) {
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(m_mutex);
        listeners.reserve(m_listeners.size());
        for (const auto& [subscription, listener] : m_listeners) listeners.push_back(listener);
    }
    for (const Listener& listener : listeners) listener(locked);
}

}  // namespace flplatform
