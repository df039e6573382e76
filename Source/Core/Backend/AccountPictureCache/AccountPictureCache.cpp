#include "Core/Backend/AccountPictureCache/AccountPictureCache.h"

#include <mutex>
#include <utility>

namespace flguibackend::AccountPictureCache::Implementation {

namespace {

class EmptyAccountPictureCache : public IAccountPictureCache {
public:
    std::shared_ptr<AccountPicture> GetPicture(const std::shared_ptr<AccountPictureRequest>&) override {
        return {};
    }
    flstd::SignalConnection ConnectPictureChanged(PictureChangedCallback) override { return {}; }
    void SetCachePath(const std::string& path) override {
        std::lock_guard lock(m_mutex);
        if (m_path.empty()) m_path = path;
    }

private:
    std::mutex m_mutex;
    std::string m_path;
};

AccountPictureCache::Creator& Installed() {
    static AccountPictureCache::Creator creator;
    return creator;
}

}  // namespace

std::shared_ptr<IAccountPictureCache> AccountPictureCache::Create(
    std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<flaccount::IAccount> account,
    std::shared_ptr<IAccountPictureCacheConfiguration> configuration, const std::string& versionText) {
    if (!account || !configuration) return {};
    if (Installed())
        return Installed()(std::move(settings), std::move(account), std::move(configuration), versionText);
    return std::make_shared<EmptyAccountPictureCache>();
}

void AccountPictureCache::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flguibackend::AccountPictureCache::Implementation
