#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Application/Core/CallLog.h"
#include "Core/Backend/AccountPictureCache/IAccountPictureCache.h"
#include "Core/Helper/Signals/DirectSignal.h"

namespace fltest {

// An account-picture cache that logs each request as "GetPicture:<id>:<base>:<size>:<flag>" and answers with
// the picture set for that size (none by default); the test raises picture changes with `Changed`.
class RecordingAccountPictureCache : public flguibackend::AccountPictureCache::IAccountPictureCache {
public:
    using Picture = flguibackend::AccountPictureCache::AccountPicture;

    explicit RecordingAccountPictureCache(CallLog& log) : m_log(log) {}

    std::shared_ptr<Picture> GetPicture(
        const std::shared_ptr<flguibackend::AccountPictureCache::AccountPictureRequest>& request) override {
        m_log.Add("GetPicture:" + std::to_string(request->AccountId()) + ":" + request->BaseUrl() + ":" +
                  std::to_string(request->Size()) + ":" + std::to_string(request->Flag()));
        const auto found = pictures.find(request->Size());
        return found == pictures.end() ? nullptr : found->second;
    }
    flstd::SignalConnection ConnectPictureChanged(PictureChangedCallback callback) override {
        return m_changed.Connect(std::move(callback));
    }
    void SetCachePath(const std::string& path) override { m_log.Add("SetCachePath:" + path); }

    void Changed(uint32_t accountId) { m_changed.Emit(accountId); }

    // Picture served per requested size.
    std::map<uint32_t, std::shared_ptr<Picture>> pictures;

private:
    CallLog& m_log;
    flstd::DirectSignal<void(uint32_t)> m_changed;
};

}  // namespace fltest
