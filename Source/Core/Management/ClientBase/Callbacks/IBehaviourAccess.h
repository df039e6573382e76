#pragma once

#include <memory>
#include <string>

#include "Core/Helper/MainThread/IDispatcher.h"

namespace flclientbase::CallbackWrapperBehaviour {

// The face a callback wrapper shows its behaviour: the behaviour decides what happens on a call and on
// destruction, and reaches the wrapper's state only through here.
class IBehaviourAccess {
public:
    IBehaviourAccess() = default;
    IBehaviourAccess(const IBehaviourAccess&) = delete;
    IBehaviourAccess& operator=(const IBehaviourAccess&) = delete;
    virtual ~IBehaviourAccess() = default;

    // Empties the stored callback.
    virtual void ResetCallback() = 0;
    // Whether a callback is stored.
    virtual bool HasCallback() const = 0;
    // A copy of the weak reference to the dispatcher that delivers the callback.
    virtual std::weak_ptr<IDispatcher> GetDispatcher() const = 0;
    // A copy of the weak reference to the object that owns the request.
    virtual std::weak_ptr<void> GetTrackee() const = 0;
    // "[Context: <context>]", for log lines.
    virtual std::wstring GetContext() const = 0;
};

}  // namespace flclientbase::CallbackWrapperBehaviour
