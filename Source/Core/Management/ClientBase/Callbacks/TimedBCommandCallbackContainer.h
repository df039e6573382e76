#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Core/Management/ClientBase/Callbacks/IBCommandCallback.h"

namespace flclientbase {

// Answer callbacks of sent commands, each waiting under its key (command id, key space) until its reply
// is taken, its time-out fires, its peer goes or the container shuts down. Every callback added is told
// exactly once how its wait ended, and never while the container's lock is held, so a callback may call
// back into the container. Time-outs run on the process-wide I/O service. Safe for calls from several
// threads.
class TimedBCommandCallbackContainer {
public:
    enum class KeySpace : uint8_t {
        None = 0,    // in the key AddCallback returns when it added nothing
        Master = 1,  // commands sent to the master over the keep-alive connection
        IPC = 2,     // commands sent over IPC (the id is the command's parameter 255)
    };
    using Key = std::pair<uint32_t, KeySpace>;
    using CallbackList = std::vector<std::pair<std::shared_ptr<IBCommandCallback>, uint32_t>>;

    // Makes its timers on the process-wide I/O service.
    TimedBCommandCallbackContainer();
    // Cancels the time-outs still pending; the callbacks still waiting are released uncalled (call
    // Shutdown first to fail them).
    ~TimedBCommandCallbackContainer();

    TimedBCommandCallbackContainer(const TimedBCommandCallbackContainer&) = delete;
    TimedBCommandCallbackContainer& operator=(const TimedBCommandCallbackContainer&) = delete;

    // Stores the callback under (id, key space) and returns that key; with a non-zero time-out its
    // OnTimeout follows after `timeoutSeconds` unless it is taken first; with 0 it waits until taken. A
    // callback already waiting under the key is replaced and failed (OnFailure). An empty callback adds
    // nothing, and after Shutdown the callback is failed at once; both return (0, None). Throws
    // boost::system::system_error when the timer service fails (nothing is stored then).
    Key AddCallback(KeySpace keySpace, uint32_t id, std::shared_ptr<IBCommandCallback> callback,
                    uint32_t timeoutSeconds);
    // Removes the callback of the key (cancelling its time-out) and returns it, or an empty pointer; the
    // caller then tells it the outcome (OnReply for an arrived reply).
    std::shared_ptr<IBCommandCallback> TakeCallback(KeySpace keySpace, uint32_t id);
    // The waiting callbacks of the key space with their ids, in id order.
    CallbackList GetCallbacksOfKeySpace(KeySpace keySpace) const;
    // Fails (OnFailure) and removes every waiting callback of the key space whose process types share a bit
    // with `processTypeMask`; the others go on waiting.
    void FailCallbacksOfKeySpace(KeySpace keySpace, int processTypeMask);
    // Fails every waiting callback, in key order, and from then on fails every callback added at once.
    void Shutdown();

private:
    class State;

    const std::shared_ptr<State> m_state;
};

}  // namespace flclientbase
