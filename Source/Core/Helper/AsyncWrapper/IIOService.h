#pragma once

#include <functional>

namespace flasyncwrapper {

// A handle through which components queue work on an I/O service without owning it.
class IIOService {
public:
    // A unit of work: takes nothing, returns nothing, must not let an exception escape.
    using Call = std::function<void()>;

    virtual ~IIOService() = default;

    // Queues the call; it runs later on one of the service's worker threads, never inside Post.
    virtual void Post(Call&& call) = 0;
    virtual void Post(const Call& call) = 0;
};

}  // namespace flasyncwrapper
