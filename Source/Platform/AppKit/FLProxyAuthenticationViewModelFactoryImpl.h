#pragma once

#include <memory>

namespace fluimodels {
class IProxyAuthenticationUIModelFactory;
}

namespace flplatform {

// Makes the proxy-authentication dialog's view models.
class FLProxyAuthenticationViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLProxyAuthenticationViewModelFactoryImpl> initWithUIModelFactory(
        std::shared_ptr<fluimodels::IProxyAuthenticationUIModelFactory> uiModelFactory);

    const std::shared_ptr<fluimodels::IProxyAuthenticationUIModelFactory>& uiModelFactory() const {
        return m_uiModelFactory;
    }

private:
    std::shared_ptr<fluimodels::IProxyAuthenticationUIModelFactory> m_uiModelFactory;
};

}  // namespace flplatform
