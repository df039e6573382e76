#pragma once

#include <string>
#include <utility>

#include "Core/Helper/Signals/ReadOnlyObservableProperty.h"

namespace flhelper {

// An observable value used from one thread or strand (its owner's); it has no lock of its own. The change
// signal runs its slots on the thread that calls Set.
template <class T>
class ObservableProperty : public ReadOnlyObservableProperty<T> {
public:
    using typename ReadOnlyObservableProperty<T>::Connection;
    using typename ReadOnlyObservableProperty<T>::Slot;

    explicit ObservableProperty(T initialValue = T()) : m_value(std::move(initialValue)) {}

    [[nodiscard]] Connection Connect(const Slot& slot, bool notifyNow) override {
        Connection connection(m_signal.connect(slot, boost::signals2::at_back));
        if (notifyNow) {
            const T current = m_value;
            this->CallSlot(slot, current, current);
        }
        return connection;
    }

    T Get() const override { return m_value; }

    // Stores the value, then notifies every slot with (old value, new value), also when both are equal.
    // Callers that want to notify only on change compare first.
    virtual void Set(const T& value) { Store(value); }
    virtual void Set(T&& value) { Store(std::move(value)); }
    void SetMove(T&& value) { Set(std::move(value)); }

private:
    template <class V>
    void Store(V&& value) {
        const T oldValue = std::exchange(m_value, std::forward<V>(value));
        // The slots get a copy: one of them may set the property again while later ones still run.
        const T newValue = m_value;
        m_signal(oldValue, newValue);
    }

    T m_value;
    typename ReadOnlyObservableProperty<T>::ChangeSignal m_signal;
};

extern template class ObservableProperty<bool>;
extern template class ObservableProperty<int>;
extern template class ObservableProperty<unsigned int>;
extern template class ObservableProperty<std::wstring>;
extern template class ObservableProperty<std::string>;

}  // namespace flhelper
