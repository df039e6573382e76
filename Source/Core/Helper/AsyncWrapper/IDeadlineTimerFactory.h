#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/AsyncWrapper/IDeadlineTimer.h"
#include "Core/Helper/Std/nn.h"

namespace flasyncwrapper {

// A deadline timer owned by one component.
using UniqueDeadlineTimer = flstd::nn<std::unique_ptr<IDeadlineTimer>>;
// What components that create timers on demand take to make them.
using DeadlineTimerCreator = std::function<UniqueDeadlineTimer()>;

class IDeadlineTimerFactory {
public:
    virtual ~IDeadlineTimerFactory() = default;

    // A new timer under shared ownership.
    virtual std::shared_ptr<IDeadlineTimer> CreateSharedTimer() = 0;
    // A new timer under sole ownership, never null.
    virtual UniqueDeadlineTimer CreateTimer() = 0;
};

}  // namespace flasyncwrapper
