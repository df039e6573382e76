#pragma once

#include <functional>

#include "Core/Management/ClientBase/Callbacks/IBehaviourAccess.h"

namespace flclientbase::CallbackWrapperBehaviour {

// Delivers a wrapper's call through its dispatcher while the trackee lives; the hooks do nothing, so the
// callback may be delivered any number of times and may stay uncalled without a word.
class Default {
public:
    Default() = default;
    virtual ~Default() = default;

    // Called first thing by the wrapper's destructor; must not throw.
    virtual void OnDestructor(IBehaviourAccess& access) noexcept;
    // Called right before a call is handed to the dispatcher.
    virtual void OnCall(IBehaviourAccess& access);

    // Delivers `call` (empty when the wrapper holds no callback any more): checks the trackee and the
    // dispatcher, logs and drops what cannot be delivered, else OnCall and the dispatcher's Post. The
    // posted call holds neither the trackee nor the dispatcher.
    void Call(IBehaviourAccess& access, std::function<void()> call);
};

}  // namespace flclientbase::CallbackWrapperBehaviour
