#include "Application/AccountPictures/AccountPictureDownload.h"

#include <cmath>
#include <limits>
#include <utility>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Process/Workspace.h"

namespace flapplication {

namespace {

using flguibackend::AccountPictureCache::AccountPictureRequest;

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

}  // namespace

std::shared_ptr<AccountPictureDownload> AccountPictureDownload::InitWithCache(
    flstd::nn<std::shared_ptr<Cache>> cache) {
    std::shared_ptr<AccountPictureDownload> download(
        new AccountPictureDownload(std::weak_ptr<Cache>(cache.as_nullable())));
    std::weak_ptr<AccountPictureDownload> weakDownload = download;
    download->m_pictureChangedConnection = cache->ConnectPictureChanged([weakDownload](uint32_t accountId) {
        if (const auto strong = weakDownload.lock()) strong->ChangedAccountPictureForAccountId(accountId);
    });
    return download;
}

AccountPictureDownload::AccountPictureDownload(std::weak_ptr<Cache> cache)
    : FLTrackableObject("AccountPictureDownload"), m_accountPictureCache(std::move(cache)) {
    m_scaleFactorConnection = m_screenParametersObserver.ScaleFactor().Connect(
        [](double, double) {
            flplatform::NotificationCenter::Default().Post(kAccountPicturesShouldRefreshNotification);
        },
        false);
}

AccountPictureDownload::~AccountPictureDownload() {
    // The scale observation ends first, then the picture-changed connection.
    m_scaleFactorConnection.disconnect();
    m_pictureChangedConnection.Disconnect();
}

uint32_t AccountPictureDownload::AccountPictureSizeForSize(uint32_t size) {
    switch (size) {
        case 16:
        case 32:
        case 64:
        case 128:
        case 256:
            return size;
        default:
            return 0;
    }
}

uint32_t AccountPictureDownload::NextSizeForSize(uint32_t size) {
    switch (size) {
        case 16:
        case 32:
        case 64:
        case 128:
            return size * 2;
        case 256:
            return 256;
        default:
            return 0;
    }
}

uint32_t AccountPictureDownload::DetermineAccountPictureSizeForSize(uint32_t size,
                                                                    double* scaleToSize) const {
    uint32_t fetched = AccountPictureSizeForSize(size);
    const double scale = m_screenParametersObserver.ScaleFactor().Get();
    if (std::fabs(scale - 1.0) < kEpsilon) return fetched;
    if (const uint32_t next = NextSizeForSize(fetched); next != 0) fetched = next;
    if (scaleToSize != nullptr) *scaleToSize = scale * fetched;
    return fetched;
}

std::shared_ptr<AccountPictureDownload::Picture> AccountPictureDownload::AccountPictureCoreForAccountId(
    uint32_t accountId, const std::string& baseUrl, int32_t size) {
    if (accountId == 0) return nullptr;
    const auto cache = m_accountPictureCache.lock();
    if (!cache) return nullptr;
    return cache->GetPicture(
        std::make_shared<AccountPictureRequest>(accountId, baseUrl, static_cast<uint32_t>(size), 0));
}

std::optional<Image> AccountPictureDownload::AccountPictureForAccountId(uint32_t accountId,
                                                                        const std::string& baseUrl,
                                                                        uint32_t size) {
    double scaleToSize = 0;
    const uint32_t fetched = DetermineAccountPictureSizeForSize(size, &scaleToSize);
    const auto picture = AccountPictureCoreForAccountId(accountId, baseUrl, static_cast<int32_t>(fetched));
    if (!picture) return std::nullopt;
    auto image = ImageForAccountPicture(picture);
    if (image && std::fabs(scaleToSize) >= kEpsilon) image = image->ResizedToSize(scaleToSize, scaleToSize);
    return image;
}

std::optional<Image> AccountPictureDownload::AccountPictureWithAccountId(
    uint32_t accountId, const std::optional<std::string>& baseUrl, uint32_t size) {
    return AccountPictureForAccountId(accountId, baseUrl.value_or(std::string()), size);
}

std::optional<std::string> AccountPictureDownload::AccountPictureFileUrlWithAccountId(
    uint32_t accountId, const std::optional<std::string>& baseUrl, uint32_t size) {
    const uint32_t fetched = DetermineAccountPictureSizeForSize(size, nullptr);
    const auto picture = AccountPictureCoreForAccountId(accountId, baseUrl.value_or(std::string()),
                                                        static_cast<int32_t>(fetched));
    if (!picture || picture->filePath.empty()) return std::nullopt;
    return flplatform::Workspace::FileUrlForAbsolutePath(picture->filePath);
}

std::optional<Image> AccountPictureDownload::ImageForAccountPicture(const std::shared_ptr<Picture>& picture) {
    if (!picture || !picture->bytes || picture->bytes->empty()) return std::nullopt;
    const double side = picture->size;
    return Image::ImageWithData(*picture->bytes, side, side);
}

void AccountPictureDownload::ChangedAccountPictureForAccountId(uint32_t accountId) {
    flplatform::NotificationCenter::Default().Post(kAccountPictureDownloadedNotification, accountId);
}

}  // namespace flapplication
