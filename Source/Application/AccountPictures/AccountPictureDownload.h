#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Application/Customization/Image.h"
#include "Application/Shared/ScreenParametersObserver.h"
#include "Core/Backend/AccountPictureCache/IAccountPictureCache.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Std/nn.h"
#include "Platform/AppKit/FLTrackableObject.h"

namespace flapplication {

// How the views get account pictures: picks the side length to fetch for the screens' scale, turns the cached
// bytes into images, and posts on the default notification centre when a picture arrived
// (kAccountPictureDownloadedNotification, object the account ID as uint32_t) or when every picture should be
// fetched again because the screens' scale changed (kAccountPicturesShouldRefreshNotification, no object).
// Main thread, except the cache's picture-changed callback, which may come from any thread. A live object
// counts as a user-interface instance the application waits for before it shuts the core down.
class AccountPictureDownload : public flplatform::FLTrackableObject,
                               public std::enable_shared_from_this<AccountPictureDownload> {
public:
    static constexpr const char* kAccountPictureDownloadedNotification = "FLAccountPictureDownloaded";
    static constexpr const char* kAccountPicturesShouldRefreshNotification = "FLAccountPicturesShouldRefresh";

    using Cache = flguibackend::AccountPictureCache::IAccountPictureCache;
    using Picture = flguibackend::AccountPictureCache::AccountPicture;

    // Keeps the cache weakly, follows the screens' scale and connects to the cache's picture changes for as
    // long as the returned object lives.
    static std::shared_ptr<AccountPictureDownload> InitWithCache(flstd::nn<std::shared_ptr<Cache>> cache);
    ~AccountPictureDownload() override;

    AccountPictureDownload(const AccountPictureDownload&) = delete;
    AccountPictureDownload& operator=(const AccountPictureDownload&) = delete;

    // A missing base address counts as empty.
    std::optional<Image> AccountPictureWithAccountId(uint32_t accountId,
                                                     const std::optional<std::string>& baseUrl,
                                                     uint32_t size);
    // A "file://" URL of the cached picture file; nothing without a picture or a cached file.
    std::optional<std::string> AccountPictureFileUrlWithAccountId(uint32_t accountId,
                                                                  const std::optional<std::string>& baseUrl,
                                                                  uint32_t size);
    std::optional<Image> AccountPictureForAccountId(uint32_t accountId, const std::string& baseUrl,
                                                    uint32_t size);
    // Empty for account ID 0, a vanished cache, or while the cache has no picture yet.
    std::shared_ptr<Picture> AccountPictureCoreForAccountId(uint32_t accountId, const std::string& baseUrl,
                                                            int32_t size);

    // The side length to fetch for the requested one at the current scale; `scaleToSize`, when given, gets
    // the size to show the picture at, or stays untouched at scale 1 (and with sizes that have no next).
    uint32_t DetermineAccountPictureSizeForSize(uint32_t size, double* scaleToSize) const;
    // 16, 32, 64, 128, 256 fetch themselves; other sizes 0.
    static uint32_t AccountPictureSizeForSize(uint32_t size);
    // The next fetchable size (256 stays 256); other sizes 0.
    static uint32_t NextSizeForSize(uint32_t size);

    // Nothing without a picture or with empty or unreadable bytes; a picture of size 0 is shown at its
    // bitmap's own size, any other at size x size.
    static std::optional<Image> ImageForAccountPicture(const std::shared_ptr<Picture>& picture);

    // Posts kAccountPictureDownloadedNotification with the ID on the main loop. Any thread.
    void ChangedAccountPictureForAccountId(uint32_t accountId);

    flshared::ScreenParametersObserver& ScreenParametersObserver() { return m_screenParametersObserver; }

private:
    explicit AccountPictureDownload(std::weak_ptr<Cache> cache);

    std::weak_ptr<Cache> m_accountPictureCache;
    flshared::ScreenParametersObserver m_screenParametersObserver;
    flhelper::ObservableProperty<double>::Connection m_scaleFactorConnection;
    flstd::SignalConnection m_pictureChangedConnection;
};

}  // namespace flapplication
