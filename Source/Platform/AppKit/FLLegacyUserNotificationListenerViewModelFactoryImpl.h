#pragma once

#include <memory>

namespace flclientbase {
class IDispatcher;
}

namespace flplatform {

// Makes the view models that show the core's user notifications.
class FLLegacyUserNotificationListenerViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLLegacyUserNotificationListenerViewModelFactoryImpl> initWithFrontendDispatcher(
        std::shared_ptr<flclientbase::IDispatcher> frontendDispatcher);

    const std::shared_ptr<flclientbase::IDispatcher>& frontendDispatcher() const {
        return m_frontendDispatcher;
    }

private:
    std::shared_ptr<flclientbase::IDispatcher> m_frontendDispatcher;
};

}  // namespace flplatform
