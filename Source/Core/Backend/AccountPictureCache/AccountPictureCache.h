#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Core/Backend/AccountPictureCache/IAccountPictureCache.h"

namespace flaccount {
class IAccount;
}
namespace flsettings {
class ISettings;
}

namespace flguibackend::AccountPictureCache {
class IAccountPictureCacheConfiguration;
}

namespace flguibackend::AccountPictureCache::Implementation {

// The account-picture cache. Its downloads are not built yet: a stand-in the web-content subsystem will
// fill; the default cache holds no picture and keeps the first folder it is given.
class AccountPictureCache {
public:
    using Creator = std::function<std::shared_ptr<IAccountPictureCache>(
        std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<flaccount::IAccount> account,
        std::shared_ptr<IAccountPictureCacheConfiguration> configuration, const std::string& versionText)>;

    AccountPictureCache() = delete;

    // The cache when account and configuration are present (else empty, and the creator is not asked).
    static std::shared_ptr<IAccountPictureCache> Create(
        std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<flaccount::IAccount> account,
        std::shared_ptr<IAccountPictureCacheConfiguration> configuration, const std::string& versionText);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);
};

}  // namespace flguibackend::AccountPictureCache::Implementation
