#pragma once

#include <memory>
#include <string>

#include "Application/Shared/KeepAliveConnectionObserver.h"
#include "Core/Backend/AccountPictureCache/IAccountPictureCacheConfiguration.h"

namespace flsettings {
class ISettings;
}

namespace flapplication {

// The account-picture cache's configuration: each time the client comes online it asks the master for the
// in-product message that carries the allowed picture-address pattern, and answers the cache with that
// message's text.
class AccountPictureCacheConfiguration
    : public flguibackend::AccountPictureCache::IAccountPictureCacheConfiguration {
public:
    // The message holding the allowed-address pattern.
    static constexpr int32_t kAllowedUrlPatternMessageId = 41;

    // Empty for empty settings; otherwise a configuration already registered for the coming online.
    static std::shared_ptr<AccountPictureCacheConfiguration> Create(
        std::shared_ptr<flsettings::ISettings> settings);

    explicit AccountPictureCacheConfiguration(std::shared_ptr<flsettings::ISettings> settings);
    ~AccountPictureCacheConfiguration() override;

    void Init();
    // The kept message's text as UTF-8; empty while none is kept.
    std::string GetAllowedUrlPattern() override;

private:
    flshared::KeepAliveConnectionObserver m_keepAliveObserver;
};

}  // namespace flapplication
