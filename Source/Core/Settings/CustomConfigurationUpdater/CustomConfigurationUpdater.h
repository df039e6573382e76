#pragma once

#include <boost/core/noncopyable.hpp>
#include <boost/date_time/posix_time/ptime.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterOptions.h"
#include "Core/Settings/CustomConfigurationUpdater/ICustomConfigurationDownloader.h"
#include "Core/Settings/Proxy/ProxyInfo.h"

namespace flasyncwrapper {
class AsioStrand;
}

namespace flcustomizable {

class CustomConfigurationUpdaterImplOSX;
struct CustomConfigurationRevisionInfo;

// Keeps the custom configuration of one ID current. A run asks the revision address for the ID's current
// revision ("<revision address>?id=<ID>"; a signed CustomConfigurationRevisionAnswer). An answer that is
// not signed with the configurations' key, malformed, for another ID, expired or below the ID's floor (the
// highest revision ever installed) changes nothing and ends the run. Otherwise:
// - revoked: records the revocation (up to N, or the installed revision when higher) and removes the
//   installed folder;
// - N not above the installed revision: nothing;
// - N above it: fetches the package from "<download address>?id=<ID>", verifies it (not below N, not below
//   the floor) and swaps it in.
// The completion gets (completed, changed): (true, false) when nothing had to change, (true, true) after a
// revocation or an installation, (false, false) when the run failed, the installed configuration kept.
//
// Runs work on the updater's own strand of the shared I/O service, one at a time (later calls wait their
// turn). Each fetch tries the proxy entries in list order and moves to the next entry only when the route
// failed (no answer); an answer that is not usable fails the run. Owned by a shared pointer.
class CustomConfigurationUpdater : private boost::noncopyable,
                                   public std::enable_shared_from_this<CustomConfigurationUpdater> {
public:
    using Completion = std::function<void(bool completed, bool changed)>;
    using ProxyList = std::vector<flclientbase::ProxyInfo>;

    // Level of the line that says a run has no address to ask.
    static constexpr int NoAddressLogLevel = 100;

    // Keeps the module list (accepted "module" values), the option (not used by this updater) and the
    // platform part; creates the strand, the HTTP downloader and a proxy list of one direct entry. Settles
    // what an interrupted update left beside the configuration folder (RecoverInterruptedSwap).
    CustomConfigurationUpdater(std::vector<std::wstring> modules, int32_t option,
                               std::shared_ptr<CustomConfigurationUpdaterImplOSX> platform);
    // The same with another downloader (tests).
    CustomConfigurationUpdater(std::vector<std::wstring> modules, int32_t option,
                               std::shared_ptr<CustomConfigurationUpdaterImplOSX> platform,
                               std::shared_ptr<ICustomConfigurationDownloader> downloader);
    // Runs still pending complete with (false, false); fetches are cancelled.
    virtual ~CustomConfigurationUpdater();

    // Starts a run for `configurationId`. The completion runs at once, inside this call, with (true, false)
    // and nothing touched when there is no platform part, the ID is empty or invalid, or there is no
    // revision address (a level-100 line); with (false, false) when the ID is not the platform part's.
    // Otherwise it runs later on the strand.
    void UpdateConfigurationIfRequired(const CustomConfigurationUpdaterOptions& options,
                                       const std::wstring& configurationId, Completion completion);

    // On the strand, when no run is pending or running: the proxy list becomes `proxies`, followed by a
    // direct entry when `appendDirect` is set or the list is empty. While a run is pending nothing changes.
    void SetProxies(const ProxyList& proxies, bool appendDirect);

    int32_t GetOption() const { return m_option; }

private:
    struct Run;

    // All of these run on the strand.
    void StartNext();
    void Fetch(const std::string& url, size_t proxyIndex,
               std::function<void(ICustomConfigurationDownloader::Result)> then);
    void OnRevisionAnswer(ICustomConfigurationDownloader::Result result);
    void Update(const CustomConfigurationRevisionInfo& info, std::optional<int32_t> floor);
    void OnPackage(ICustomConfigurationDownloader::Result result, int32_t revision);
    // Removes an installed folder that does not verify; true when it removed one.
    bool RemoveInvalid(bool present, bool valid);
    void Finish(bool completed, bool changed);

    std::vector<std::wstring> m_modules;
    int32_t m_option;
    std::shared_ptr<CustomConfigurationUpdaterImplOSX> m_platform;
    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    std::shared_ptr<ICustomConfigurationDownloader> m_downloader;

    // Strand only.
    ProxyList m_proxies;
    std::unique_ptr<Run> m_current;
    std::deque<std::unique_ptr<Run>> m_waiting;
};

}  // namespace flcustomizable
