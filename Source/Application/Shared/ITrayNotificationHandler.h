#pragma once

#include <cstdint>
#include <memory>

#include "Application/Shared/TrayNotificationData.h"
#include "Core/Helper/Signals/DirectSignal.h"

namespace flshared {

// Takes the notifications that core components announce and hands them to the user-interface side.
class ITrayNotificationHandler {
public:
    using CreateSignal = flstd::DirectSignal<void(const std::shared_ptr<TrayNotificationData>&)>;
    using CloseSignal = flstd::DirectSignal<void(int32_t)>;

    virtual ~ITrayNotificationHandler();

    // From now on, each notification raised on the signal is shown.
    virtual void RegisterForCreateNotifications(CreateSignal& signal) = 0;
    // From now on, each notification id raised on the signal is closed.
    virtual void RegisterForCloseNotifications(CloseSignal& signal) = 0;
};

}  // namespace flshared
