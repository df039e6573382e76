#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Application/Shared/ITrayNotificationHandler.h"
#include "Core/Helper/Signals/SignalConnection.h"

namespace flapplication {

// Forwards the notifications that core components raise to the user-interface side's callbacks, on the
// thread that raises them. Must be owned by a shared pointer (CreateTrayNotificationHandler).
class TrayNotificationHandler : public flshared::ITrayNotificationHandler,
                                public std::enable_shared_from_this<TrayNotificationHandler> {
public:
    using CreateCallback = std::function<void(const std::shared_ptr<flshared::TrayNotificationData>&)>;
    using CloseCallback = std::function<void(int32_t notificationId)>;

    TrayNotificationHandler(CreateCallback createCallback, CloseCallback closeCallback);
    ~TrayNotificationHandler() override;

    // A non-empty notification goes to the create callback. Throws std::bad_weak_ptr on a handler not
    // owned by a shared pointer.
    void RegisterForCreateNotifications(CreateSignal& signal) override;
    // An id other than 0 goes to the close callback. Throws as above.
    void RegisterForCloseNotifications(CloseSignal& signal) override;

private:
    CreateCallback m_createCallback;
    CloseCallback m_closeCallback;
    std::vector<flstd::SignalConnection> m_connections;
};

// The handler, or an empty pointer when either callback is empty.
std::shared_ptr<TrayNotificationHandler> CreateTrayNotificationHandler(
    TrayNotificationHandler::CreateCallback createCallback,
    TrayNotificationHandler::CloseCallback closeCallback);

}  // namespace flapplication
