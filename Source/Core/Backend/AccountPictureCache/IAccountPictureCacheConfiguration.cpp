#include "Core/Backend/AccountPictureCache/IAccountPictureCacheConfiguration.h"

namespace flguibackend::AccountPictureCache {

IAccountPictureCacheConfiguration::~IAccountPictureCacheConfiguration() = default;

}  // namespace flguibackend::AccountPictureCache
