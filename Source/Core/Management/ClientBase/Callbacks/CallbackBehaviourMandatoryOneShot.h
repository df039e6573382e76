#pragma once

#include "Core/Management/ClientBase/Callbacks/CallbackBehaviourOneShot.h"

namespace flclientbase::CallbackWrapperBehaviour {

// A one-shot callback that is expected to be called: a wrapper destroyed with its callback neither
// delivered nor dropped for a gone trackee says so in the log. The callback is never run from there.
class MandatoryOneShot : public OneShot {
public:
    // Logs at 200 when the trackee still lives, at 100 when it is gone; nothing when no callback is left.
    void OnDestructor(IBehaviourAccess& access) noexcept override;
};

}  // namespace flclientbase::CallbackWrapperBehaviour
