#pragma once

#include "Core/Helper/Signals/Signal.h"

namespace flstd {

template <class Signature>
class DirectSignal;

// The synchronous signal: an emission calls the connected slots at once on the emitting thread, in
// connection order, with no signal lock held, so a slot may connect to, emit or disconnect the same signal.
// A slot whose connection is dropped while an emission is under way may still run once in that emission.
template <class... Args>
class DirectSignal<void(Args...)> : public Signal<void(Args...)> {
public:
    DirectSignal() = default;
    DirectSignal(DirectSignal&&) = default;
    DirectSignal& operator=(DirectSignal&&) = default;

protected:
    using typename Signal<void(Args...)>::SlotList;

    void Invoke(const SlotList& snapshot, bool invokeOnce, bool disconnectAfter, Args... args) override {
        this->InvokeDirectly(snapshot, invokeOnce, disconnectAfter, args...);
    }
};

}  // namespace flstd
