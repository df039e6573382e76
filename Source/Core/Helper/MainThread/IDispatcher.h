#pragma once

#include <functional>

namespace flclientbase {

// A fixed execution context (the main thread, a strand) to which a component delivers its results without
// knowing which context it is.
class IDispatcher {
public:
    using Call = std::function<void()>;

    IDispatcher() = default;
    IDispatcher(const IDispatcher&) = delete;
    IDispatcher& operator=(const IDispatcher&) = delete;

    // Runs the call later in the dispatcher's context, never inside Post.
    virtual void Post(Call call) = 0;
    // Runs the call at once when IsCurrentThread is true, else as Post.
    virtual void Dispatch(Call call) = 0;
    // True when the calling thread may run the dispatcher's calls inline.
    virtual bool IsCurrentThread() = 0;

    virtual ~IDispatcher() = default;
};

}  // namespace flclientbase
