#pragma once

#include <functional>
#include <string>

namespace flasyncwrapper {

// Serialises calls: calls of one strand never run concurrently and run in the order they were queued.
class IStrand {
public:
    using Call = std::function<void()>;

    virtual ~IStrand() = default;

    // Queues the call on the strand; it never runs inside Post.
    virtual void Post(Call&& call) = 0;
    virtual void Post(const Call& call) = 0;
    // Runs the call at once, inside Dispatch, when the calling thread is running a call of this strand;
    // otherwise queues it like Post.
    virtual void Dispatch(Call&& call) = 0;
    virtual void Dispatch(const Call& call) = 0;
    // Whether the calling thread is running a call of this strand.
    virtual bool RunningInThisThread() const = 0;
    // The name given to the strand for diagnostics (FL_DCHECK_RUN_ON names it); empty when it has none.
    virtual const std::string& GetName() const = 0;
};

}  // namespace flasyncwrapper
