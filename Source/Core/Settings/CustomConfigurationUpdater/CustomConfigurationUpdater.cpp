#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdater.h"

#include <algorithm>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <exception>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationHttpDownloader.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationPackage.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionAnswer.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionInfo.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterImplOSX.h"
#include "Platform/Threads/RunOnCheck.h"
#include "Platform/Time/Clock.h"

namespace flcustomizable {
namespace {

using Result = ICustomConfigurationDownloader::Result;

// Seconds since 1970 UTC, on the process's one clock (simulated in tests).
int64_t NowSeconds() {
    const boost::posix_time::ptime now = flplatform::Clock::Get().UtcNow();
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return (now - epoch).total_seconds();
}

// The address with the ID as query parameter.
std::string AddressForId(const std::wstring& address, const std::string& id) {
    const std::string narrow = flstd::WideToUtf8(address);
    return narrow + (narrow.find('?') == std::string::npos ? "?id=" : "&id=") + id;
}

void Log(int level, const std::string& text) {
    FL_LOG(level, L"CustomConfigurationUpdater: " + flstd::Utf8ToWide(text));
}

void CallCompletion(const CustomConfigurationUpdater::Completion& completion, bool completed, bool changed) {
    if (!completion) return;
    try {
        completion(completed, changed);
    } catch (const std::exception& exception) {
        LogException(L"CustomConfigurationUpdater: completion: ", exception);
    }
}

}  // namespace

struct CustomConfigurationUpdater::Run {
    CustomConfigurationUpdaterOptions options;
    std::string id;
    Completion completion;
    // The proxy list when the run started.
    ProxyList proxies;
};

CustomConfigurationUpdater::CustomConfigurationUpdater(
    std::vector<std::wstring> modules, int32_t option,
    std::shared_ptr<CustomConfigurationUpdaterImplOSX> platform)
    : CustomConfigurationUpdater(
          std::move(modules), option, std::move(platform),
          CustomConfigurationHttpDownloader::Create(flasyncwrapper::GetGlobalIOService())) {}

CustomConfigurationUpdater::CustomConfigurationUpdater(
    std::vector<std::wstring> modules, int32_t option,
    std::shared_ptr<CustomConfigurationUpdaterImplOSX> platform,
    std::shared_ptr<ICustomConfigurationDownloader> downloader)
    : m_modules(std::move(modules)),
      m_option(option),
      m_platform(std::move(platform)),
      m_strand(std::make_shared<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService(),
                                                            "CustomConfigurationUpdater")),
      m_downloader(std::move(downloader)),
      m_proxies{flclientbase::ProxyInfo::NoProxyInfo()} {
    if (m_platform) m_platform->RecoverInterruptedSwap();
}

CustomConfigurationUpdater::~CustomConfigurationUpdater() {
    // No strand call can hold the updater now (each holds a strong reference while it runs), so the runs
    // are ours to end.
    if (m_current) CallCompletion(m_current->completion, false, false);
    for (const std::unique_ptr<Run>& run : m_waiting) CallCompletion(run->completion, false, false);
    if (m_downloader) m_downloader->CancelAll();
}

void CustomConfigurationUpdater::UpdateConfigurationIfRequired(
    const CustomConfigurationUpdaterOptions& options, const std::wstring& configurationId,
    Completion completion) {
    if (!m_platform || configurationId.empty()) {
        CallCompletion(completion, true, false);
        return;
    }
    if (!IsValidCustomConfigurationId(configurationId)) {
        FL_LOG(LogLevelWarning,
               L"CustomConfigurationUpdater::UpdateConfigurationIfRequired invalid configuration ID, nothing "
               L"is updated");
        CallCompletion(completion, true, false);
        return;
    }
    if (configurationId != m_platform->GetConfigurationId()) {
        FL_LOG(LogLevelError,
               L"CustomConfigurationUpdater::UpdateConfigurationIfRequired the ID is not the one of the "
               L"platform part, nothing is updated");
        CallCompletion(completion, false, false);
        return;
    }
    if (!options.revisionUrl || options.revisionUrl->empty()) {
        FL_LOG(NoAddressLogLevel,
               L"CustomConfigurationUpdater::UpdateConfigurationIfRequired no revision address, nothing to "
               L"update");
        CallCompletion(completion, true, false);
        return;
    }
    auto run = std::make_shared<std::unique_ptr<Run>>(std::make_unique<Run>());
    (*run)->options = options;
    (*run)->id = flstd::WideToUtf8(configurationId);
    (*run)->completion = std::move(completion);
    m_strand->Post([self = shared_from_this(), run] {
        self->m_waiting.push_back(std::move(*run));
        try {
            self->StartNext();
        } catch (const std::exception& exception) {
            LogException(L"CustomConfigurationUpdater: ", exception);
            if (self->m_current) self->Finish(false, false);
        }
    });
}

void CustomConfigurationUpdater::SetProxies(const ProxyList& proxies, bool appendDirect) {
    m_strand->Post([self = shared_from_this(), proxies, appendDirect] {
        if (self->m_current || !self->m_waiting.empty()) {
            Log(LogLevelInfo, "an update is pending, the proxy list stays as it is");
            return;
        }
        self->m_proxies = proxies;
        if (appendDirect || proxies.empty())
            self->m_proxies.push_back(flclientbase::ProxyInfo::NoProxyInfo());
    });
}

void CustomConfigurationUpdater::StartNext() {
    FL_DCHECK_RUN_ON(m_strand);
    if (m_current || m_waiting.empty()) return;
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_current->proxies = m_proxies;
    if (m_current->proxies.empty()) m_current->proxies.push_back(flclientbase::ProxyInfo::NoProxyInfo());
    if (!m_platform->CanVerify()) {
        Log(LogLevelError, "no signing key or no configuration folder, nothing can be verified");
        Finish(false, false);
        return;
    }
    Fetch(AddressForId(*m_current->options.revisionUrl, m_current->id), 0,
          [this](Result result) { OnRevisionAnswer(std::move(result)); });
}

void CustomConfigurationUpdater::Fetch(const std::string& url, size_t proxyIndex,
                                       std::function<void(Result)> then) {
    FL_DCHECK_RUN_ON(m_strand);
    const flclientbase::ProxyInfo proxy = m_current->proxies[proxyIndex];
    const std::weak_ptr<CustomConfigurationUpdater> weakSelf = weak_from_this();
    const std::shared_ptr<flasyncwrapper::AsioStrand> strand = m_strand;
    m_downloader->Fetch(url, proxy, [weakSelf, strand, url, proxyIndex, then](Result result) {
        strand->Post([weakSelf, url, proxyIndex, then, result = std::move(result)]() mutable {
            const std::shared_ptr<CustomConfigurationUpdater> self = weakSelf.lock();
            if (!self || !self->m_current) return;
            try {
                if (result.outcome == Result::Outcome::TransportFailed &&
                    proxyIndex + 1 < self->m_current->proxies.size()) {
                    Log(LogLevelInfo, "fetch failed (" + result.reason + "), trying the next proxy entry");
                    self->Fetch(url, proxyIndex + 1, then);
                    return;
                }
                then(std::move(result));
            } catch (const std::exception& exception) {
                LogException(L"CustomConfigurationUpdater: ", exception);
                if (self->m_current) self->Finish(false, false);
            }
        });
    });
}

void CustomConfigurationUpdater::OnRevisionAnswer(Result result) {
    FL_DCHECK_RUN_ON(m_strand);
    if (result.outcome != Result::Outcome::Ok) {
        Log(LogLevelError, "revision check failed: " + result.reason);
        Finish(false, false);
        return;
    }
    const std::string& id = m_current->id;
    std::string reason;
    const std::optional<CustomConfigurationRevisionInfo> info = CustomConfigurationRevisionAnswer::Verify(
        result.body, id, CustomConfigurationVerifier::ConfiguredSigningKey(), NowSeconds(), reason);
    if (!info) {
        Log(LogLevelError, "revision answer refused: " + reason);
        Finish(false, false);
        return;
    }
    const std::optional<int32_t> floor = CustomConfigurationRevocation::Floor(id);
    if (floor && info->revision < *floor) {
        Log(LogLevelError, "revision answer refused: revision " + std::to_string(info->revision) +
                               " is below the floor " + std::to_string(*floor));
        Finish(false, false);
        return;
    }
    Update(*info, floor);
}

bool CustomConfigurationUpdater::RemoveInvalid(bool present, bool valid) {
    FL_DCHECK_RUN_ON(m_strand);
    if (!present || valid) return false;
    std::string reason;
    if (!m_platform->Remove(reason)) {
        Log(LogLevelError, "an invalid configuration could not be removed: " + reason);
        return false;
    }
    Log(LogLevelInfo, "removed a configuration that does not verify");
    return true;
}

void CustomConfigurationUpdater::Update(const CustomConfigurationRevisionInfo& info,
                                        std::optional<int32_t> floor) {
    FL_DCHECK_RUN_ON(m_strand);
    const std::string& id = m_current->id;
    const CustomConfigurationUpdaterImplOSX::Installed installed = m_platform->ReadInstalled(m_modules);
    if (installed.present && !installed.valid) {
        Log(LogLevelWarning, "the installed configuration does not verify: " + installed.reason);
    }
    // A configuration in place counts as installed, also one put there before floors were kept.
    if (installed.valid && (!floor || *floor < installed.revision)) {
        CustomConfigurationRevocation::RecordInstalled(id, installed.revision);
        floor = installed.revision;
    }

    if (info.revoked) {
        const int32_t revision =
            installed.valid ? std::max(info.revision, installed.revision) : info.revision;
        const std::optional<int32_t> before = CustomConfigurationRevocation::RevokedRevision(id);
        const bool newlyRevoked = !before || *before < revision;
        std::string reason;
        if (!m_platform->Revoke(revision, reason)) {
            Log(LogLevelError, "revocation failed: " + reason);
            Finish(false, false);
            return;
        }
        Log(LogLevelInfo, "configuration revoked up to revision " + std::to_string(revision));
        Finish(true, installed.present || newlyRevoked);
        return;
    }

    if (installed.valid && installed.revision >= info.revision) {
        Finish(true, false);
        return;
    }
    if (CustomConfigurationRevocation::IsRevoked(id, info.revision)) {
        Log(LogLevelWarning, "the announced revision " + std::to_string(info.revision) + " is revoked here");
        Finish(true, RemoveInvalid(installed.present, installed.valid));
        return;
    }
    const std::optional<std::wstring>& download = m_current->options.downloadUrl;
    if (!download || download->empty()) {
        Log(NoAddressLogLevel,
            "revision " + std::to_string(info.revision) + " is available but there is no download address");
        Finish(true, RemoveInvalid(installed.present, installed.valid));
        return;
    }
    // Not below the announced revision, nor below the floor.
    const int32_t revision = floor ? std::max(info.revision, *floor) : info.revision;
    Fetch(AddressForId(*download, id), 0,
          [this, revision](Result result) { OnPackage(std::move(result), revision); });
}

void CustomConfigurationUpdater::OnPackage(Result result, int32_t revision) {
    FL_DCHECK_RUN_ON(m_strand);
    if (result.outcome != Result::Outcome::Ok) {
        Log(LogLevelError, "download failed: " + result.reason);
        Finish(false, false);
        return;
    }
    std::map<std::string, std::string> files;
    std::string reason;
    if (!CustomConfigurationPackage::Parse(result.body, files, reason)) {
        Log(LogLevelError, "package refused: " + reason);
        Finish(false, false);
        return;
    }
    if (!m_platform->Install(files, m_modules, revision, reason)) {
        Log(LogLevelError, "installation failed: " + reason);
        Finish(false, false);
        return;
    }
    Log(LogLevelInfo, "installed revision " + std::to_string(revision));
    Finish(true, true);
}

void CustomConfigurationUpdater::Finish(bool completed, bool changed) {
    FL_DCHECK_RUN_ON(m_strand);
    const std::unique_ptr<Run> run = std::move(m_current);
    if (run) CallCompletion(run->completion, completed, changed);
    StartNext();
}

}  // namespace flcustomizable
