#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/Helper/Signals/SignalConnection.h"

namespace flcreativesystem {

// The creative backend: shows in-product creatives of a kind when its creative list holds one, and
// otherwise leaves the showing to the caller's fallback. Only the operations the application core calls are
// declared so far.
class ICreativeBackend {
public:
    using Fallback = std::function<void()>;
    // Told whether the creative completed (true) or was dismissed (false).
    using Completion = std::function<void(bool completed)>;

    ICreativeBackend() = default;
    ICreativeBackend(const ICreativeBackend&) = delete;
    ICreativeBackend& operator=(const ICreativeBackend&) = delete;
    virtual ~ICreativeBackend();

    // Shows the creative of the kind (the backend may map kinds 1 and 5 to a variant of its own); without
    // one it calls the fallback at once.
    virtual void ShowCreative(uint32_t kind, Fallback fallback) = 0;
    // The same for kind 8, with the completion callback and the time-out in whole seconds stored in the
    // creative.
    virtual void ShowTimedCreative(Completion completion, Fallback fallback, uint32_t timeoutSeconds) = 0;

    // The in-product message layer's operations the backend uses for its creatives: register for a
    // message (the slot gets the message id; the connection keeps the registration), acquire a
    // message from the master (id, force) and get a message's text.
    using MessageSlot = std::function<void(int32_t messageId)>;
    using RegisterForMessageOperation =
        std::function<flstd::SignalConnection(MessageSlot slot, int32_t messageId, bool fetch)>;
    using AcquireMessageOperation = std::function<void(int32_t messageId, bool force)>;
    using GetMessageTextOperation = std::function<std::wstring(int32_t messageId)>;
    virtual void SetMessageLayerOperations(RegisterForMessageOperation registerForMessage,
                                           AcquireMessageOperation acquireMessage,
                                           GetMessageTextOperation getMessageText) = 0;
};

}  // namespace flcreativesystem
