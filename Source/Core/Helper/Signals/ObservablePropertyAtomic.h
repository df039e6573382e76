#pragma once

#include <concepts>
#include <mutex>
#include <string>
#include <utility>

#include "Core/Helper/Signals/ReadOnlyObservableProperty.h"

namespace flhelper {

// An observable value that any thread may read and write: the value is only touched under the property's
// mutex, and the change signal is emitted after the mutex is released, so slots may call Get or Set on the
// same property. Two concurrent Set calls may deliver their notifications in either order.
template <class T>
class ObservablePropertyAtomic : public ReadOnlyObservableProperty<T> {
public:
    using typename ReadOnlyObservableProperty<T>::Connection;
    using typename ReadOnlyObservableProperty<T>::Slot;

    explicit ObservablePropertyAtomic(T initialValue = T()) : m_value(std::move(initialValue)) {}

    [[nodiscard]] Connection Connect(const Slot& slot, bool notifyNow) override {
        Connection connection(m_signal.connect(slot, boost::signals2::at_back));
        if (notifyNow) {
            const T current = Get();
            this->CallSlot(slot, current, current);
        }
        return connection;
    }

    T Get() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }

    // Stores the value under the mutex, then notifies every slot with (old value, new value) outside it,
    // also when both are equal.
    virtual void Set(const T& value) { Store(value); }
    virtual void Set(T&& value) { Store(std::move(value)); }
    void SetMove(T&& value) { Set(std::move(value)); }

    // Whether the value differs from the stored one, compared under the mutex.
    bool Differs(const T& value) const requires std::equality_comparable<T> {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !(m_value == value);
    }

    // Stores the value and notifies (old, new) only when it differs from the stored one; the comparison and
    // the store happen under one hold of the mutex, so of two racing equal values only one notifies.
    // Answers whether the value was stored.
    bool SetIfDifferent(const T& value) requires std::equality_comparable<T> {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_value == value) return false;
        const T oldValue = std::exchange(m_value, value);
        lock.unlock();
        m_signal(oldValue, value);
        return true;
    }

private:
    template <class V>
    void Store(V&& value) {
        std::unique_lock<std::mutex> lock(m_mutex);
        const T oldValue = std::exchange(m_value, std::forward<V>(value));
        const T newValue = m_value;
        lock.unlock();
        m_signal(oldValue, newValue);
    }

    mutable std::mutex m_mutex;
    T m_value;
    typename ReadOnlyObservableProperty<T>::ChangeSignal m_signal;
};

extern template class ObservablePropertyAtomic<bool>;
extern template class ObservablePropertyAtomic<int>;
extern template class ObservablePropertyAtomic<unsigned int>;
extern template class ObservablePropertyAtomic<std::wstring>;
extern template class ObservablePropertyAtomic<std::string>;

}  // namespace flhelper
