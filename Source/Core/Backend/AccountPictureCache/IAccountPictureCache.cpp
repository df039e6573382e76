#include "Core/Backend/AccountPictureCache/IAccountPictureCache.h"

namespace flguibackend::AccountPictureCache {

IAccountPictureCache::~IAccountPictureCache() = default;

}  // namespace flguibackend::AccountPictureCache
