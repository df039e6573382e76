#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

namespace flhelper {

// The read side of an observable property: a value of type T plus a change signal whose slots receive the
// old and the new value. View models and other readers bind to it through Connect.
template <class T>
class ReadOnlyObservableProperty {
public:
    using ChangeSignal = boost::signals2::signal<void(const T& oldValue, const T& newValue)>;
    using Slot = typename ChangeSignal::slot_type;
    // Ends the subscription when it is destroyed (or disconnected); release() turns it into a plain
    // boost::signals2::connection that does not.
    using Connection = boost::signals2::scoped_connection;

    virtual ~ReadOnlyObservableProperty() = default;
    ReadOnlyObservableProperty(const ReadOnlyObservableProperty&) = delete;
    ReadOnlyObservableProperty& operator=(const ReadOnlyObservableProperty&) = delete;

    // Connects the slot after all earlier slots. With notifyNow the slot is then called once, before
    // Connect returns, with the current value as both old and new value (not when an object the slot
    // tracks is already gone).
    [[nodiscard]] virtual Connection Connect(const Slot& slot, bool notifyNow) = 0;

    // The current value (a copy).
    virtual T Get() const = 0;

protected:
    ReadOnlyObservableProperty() = default;

    // Calls a slot outside its signal, holding the objects it tracks for the duration of the call.
    static void CallSlot(const Slot& slot, const T& oldValue, const T& newValue) {
        typename Slot::locked_container_type tracked;
        try {
            tracked = slot.lock();
        } catch (const boost::signals2::expired_slot&) {
            return;
        }
        slot(oldValue, newValue);
    }
};

}  // namespace flhelper
