#include "Application/PlatformServices/TrayNotificationHandler.h"

#include <utility>

namespace flapplication {

TrayNotificationHandler::TrayNotificationHandler(CreateCallback createCallback, CloseCallback closeCallback)
    : m_createCallback(std::move(createCallback)), m_closeCallback(std::move(closeCallback)) {}

TrayNotificationHandler::~TrayNotificationHandler() {
    // The connections go first, so no slot runs while the callbacks are released.
    m_connections.clear();
}

void TrayNotificationHandler::RegisterForCreateNotifications(CreateSignal& signal) {
    std::weak_ptr<TrayNotificationHandler> weak(shared_from_this());
    m_connections.push_back(
        signal.Connect([weak](const std::shared_ptr<flshared::TrayNotificationData>& notification) {
            if (!notification) return;
            if (std::shared_ptr<TrayNotificationHandler> handler = weak.lock()) {
                if (handler->m_createCallback) handler->m_createCallback(notification);
            }
        }));
}

void TrayNotificationHandler::RegisterForCloseNotifications(CloseSignal& signal) {
    std::weak_ptr<TrayNotificationHandler> weak(shared_from_this());
    m_connections.push_back(signal.Connect([weak](int32_t notificationId) {
        if (notificationId == 0) return;
        if (std::shared_ptr<TrayNotificationHandler> handler = weak.lock()) {
            if (handler->m_closeCallback) handler->m_closeCallback(notificationId);
        }
    }));
}

std::shared_ptr<TrayNotificationHandler> CreateTrayNotificationHandler(
    TrayNotificationHandler::CreateCallback createCallback,
    TrayNotificationHandler::CloseCallback closeCallback) {
    if (!createCallback || !closeCallback) return nullptr;
    return std::make_shared<TrayNotificationHandler>(std::move(createCallback), std::move(closeCallback));
}

}  // namespace flapplication
