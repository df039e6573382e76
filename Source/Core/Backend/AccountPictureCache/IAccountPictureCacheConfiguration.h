#pragma once

#include <string>

namespace flguibackend::AccountPictureCache {

// What the application tells the account-picture cache.
class IAccountPictureCacheConfiguration {
public:
    virtual ~IAccountPictureCacheConfiguration();

    // The regular expression (UTF-8) every picture address must match before it is downloaded; empty makes
    // the cache use its own default.
    virtual std::string GetAllowedUrlPattern() = 0;
};

}  // namespace flguibackend::AccountPictureCache
