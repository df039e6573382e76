#pragma once

#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourDefault.h"

namespace flclientbase::CallbackWrapperBehaviour {

// Delivers the callback at most once: the first call handed to the dispatcher empties the wrapper.
class OneShot : public Default {
public:
    // Resets the wrapper's callback.
    void OnCall(IBehaviourAccess& access) override;
};

}  // namespace flclientbase::CallbackWrapperBehaviour
