#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Core/Helper/Signals/SignalBase.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Signals/SignalSlotBase.h"

namespace flstd {

template <class Signature>
class Signal;

// A signal over the argument list of its slots. The signal holds only weak references to its slots: each
// slot lives exactly as long as the flstd::SignalConnection returned by Connect. How the slots are called
// is left to the invoke operation of the concrete signal (flstd::DirectSignal calls them at once on the
// emitting thread).
template <class... Args>
class Signal<void(Args...)> : public SignalBase {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "every slot receives the same arguments, so they cannot be moved into one of them");

public:
    using Function = std::function<void(Args...)>;

    // One connection: the function to run plus the flags of flstd::detail::SignalSlotBase.
    class SignalSlot : public detail::SignalSlotBase {
    public:
        explicit SignalSlot(Function function) : m_function(std::move(function)) {}
        // Calls the function; an empty function throws std::bad_function_call.
        void Call(Args... args) const { m_function(args...); }

    private:
        Function m_function;
    };

    Signal() = default;
    // Slots never run after their signal is gone, even when their connection handles survive.
    virtual ~Signal() { DisconnectAll(); }

    Signal(Signal&& other) : SignalBase(std::move(other)) {}
    Signal& operator=(Signal&& other) {
        SignalBase::operator=(std::move(other));
        return *this;
    }

    // Connects the function after all earlier slots. The subscription ends when the returned handle is
    // disconnected or destroyed.
    [[nodiscard]] SignalConnection Connect(Function function) {
        return Attach(std::make_shared<SignalSlot>(std::move(function)));
    }

    // Calls every connected slot with the arguments, in connection order. Slots connected while the
    // emission runs are first called by the next emission.
    void Emit(Args... args) { EmitWithFlags(false, false, args...); }

    // Calls every connected slot that no emission reached before, then disconnects it: over its life a slot
    // is reached at most once this way (a one-shot completion list).
    void EmitOnce(Args... args) { EmitWithFlags(true, true, args...); }

protected:
    // The invoke operation: runs the slots of the snapshot with the arguments. With invokeOnce a slot whose
    // invoked flag was already set is skipped; with disconnectAfter each slot reached is marked
    // disconnected. Called with no lock held.
    virtual void Invoke(const SlotList& snapshot, bool invokeOnce, bool disconnectAfter, Args... args) = 0;

    // Synchronous invocation on the calling thread, for concrete signals that call their slots directly.
    static void InvokeDirectly(const SlotList& snapshot, bool invokeOnce, bool disconnectAfter,
                               Args... args) {
        for (const auto& weak : snapshot) {
            const std::shared_ptr<detail::SignalSlotBase> base = weak.lock();
            if (!base) continue;
            auto& slot = static_cast<SignalSlot&>(*base);
            const bool wasInvoked = slot.MarkInvoked();
            if (!(invokeOnce && wasInvoked)) slot.Call(args...);
            if (disconnectAfter) slot.MarkDisconnected();
        }
    }

private:
    void EmitWithFlags(bool invokeOnce, bool disconnectAfter, Args... args) {
        const SlotList snapshot = TakeSnapshot();
        if (!snapshot.empty()) Invoke(snapshot, invokeOnce, disconnectAfter, args...);
    }
};

}  // namespace flstd
