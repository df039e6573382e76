#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/Backend/AccountPictureCache/AccountPicture.h"
#include "Core/Backend/AccountPictureCache/AccountPictureRequest.h"
#include "Core/Helper/Signals/SignalConnection.h"

namespace flguibackend::AccountPictureCache {

// The account-picture cache: hands out cached pictures and fetches missing ones.
class IAccountPictureCache {
public:
    using PictureChangedCallback = std::function<void(uint32_t accountId)>;

    virtual ~IAccountPictureCache();

    // The cached picture for the request; empty while there is none (the cache then fetches it).
    virtual std::shared_ptr<AccountPicture> GetPicture(
        const std::shared_ptr<AccountPictureRequest>& request) = 0;
    // The callback runs, on any thread, whenever a picture of an account arrived; it stays connected as long
    // as the returned connection.
    virtual flstd::SignalConnection ConnectPictureChanged(PictureChangedCallback callback) = 0;
    // Stores the cache folder (UTF-8) and initialises the cache, when no folder is set yet.
    virtual void SetCachePath(const std::string& path) = 0;
};

}  // namespace flguibackend::AccountPictureCache
