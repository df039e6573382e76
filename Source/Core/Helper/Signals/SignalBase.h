#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Signals/SignalSlotBase.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flstd {

// The part of every signal that does not depend on its argument list: the slot list (weak references to
// slot records, in connection order) and the mutex that guards it. The mutex guards the list only; slots
// always run with it released.
class SignalBase {
public:
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    // Takes the whole slot list out and marks every slot that still exists as disconnected, so no slot of
    // this signal runs again; their connection handles become inert.
    void DisconnectAll();

    // The number of entries in the slot list, including references to slots that died or were
    // disconnected since the last connect or emission pruned the list.
    std::size_t SlotListSize() const;

protected:
    using SlotList = std::vector<std::weak_ptr<detail::SignalSlotBase>>;

    SignalBase() = default;
    // Takes the other signal's slot list, under that signal's mutex.
    SignalBase(SignalBase&& other);
    // Disconnects this signal's own slots, then takes the other signal's slot list.
    SignalBase& operator=(SignalBase&& other);
    ~SignalBase() = default;

    // Drops the references to slots that no longer exist (keeping the order of the rest), appends the new
    // slot and returns the handle that owns it.
    SignalConnection Attach(std::shared_ptr<detail::SignalSlotBase> slot);

    // The connected, living slots in connection order. When that is fewer than the list holds, the list is
    // replaced by the snapshot, so dead and disconnected slots are dropped for good.
    SlotList TakeSnapshot();

private:
    SlotList TakeSlots(SignalBase& from);

    mutable flplatform::AnnotatedMutex m_mutex{"SignalBase"};
    SlotList m_slots FL_GUARDED_BY(m_mutex);
};

}  // namespace flstd
