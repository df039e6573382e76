#include "Application/ApplicationObjects/FLAccountPictureCacheInitialization.h"

#include <filesystem>

#include "Core/Backend/AccountPictureCache/IAccountPictureCache.h"
#include "Core/Helper/Logging/Logging.h"
#include "Platform/System/Paths.h"

namespace flapplication {

std::string FLAccountPictureCacheInitialization::CachePath() {
    const std::string caches = flplatform::Paths::CachesDirectory();
    if (caches.empty()) return {};
    return (std::filesystem::path(caches) / "AccountPictureCache").string();
}

void FLAccountPictureCacheInitialization::initializeCachePath(
    flstd::nn<std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache>> cache) {
    const std::string path = CachePath();
    if (path.empty()) {
        // Without a home there is no caches folder; a relative folder would land wherever the process runs.
        FL_LOG(300,
               L"FLAccountPictureCacheInitialization::initializeCachePath. No caches folder: the account "
               L"pictures are not cached on disk");
        return;
    }
    cache->SetCachePath(path);
}

}  // namespace flapplication
