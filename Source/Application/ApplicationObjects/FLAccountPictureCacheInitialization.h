#pragma once

#include <memory>
#include <string>

#include "Core/Helper/Std/nn.h"

namespace flguibackend::AccountPictureCache {
class IAccountPictureCache;
}  // namespace flguibackend::AccountPictureCache

namespace flapplication {

// Gives the account-picture cache its folder below the user's caches folder.
class FLAccountPictureCacheInitialization {
public:
    // The folder the cache is given: the user's caches folder followed by "AccountPictureCache"; empty when
    // the process owner has no home.
    static std::string CachePath();
    // Hands CachePath() to the cache; the cache keeps the first folder it was given. Without a caches folder
    // the cache is given none (logged at level 300).
    static void initializeCachePath(
        flstd::nn<std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache>> cache);
};

}  // namespace flapplication
