#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Core/Settings/CustomConfigurationUpdater/ICustomConfigurationDownloader.h"

namespace fltest {

// A downloader that answers addresses with files of a local folder: each served address maps to a file
// name; other addresses fail as a server's "not found" would. Routes can be made to fail (as an unreachable
// proxy does), and completions can be held back to keep a fetch pending. Records every fetch.
class FolderDownloader : public flcustomizable::ICustomConfigurationDownloader {
public:
    struct Fetched {
        std::string url;
        flclientbase::ProxyInfo proxy;
    };

    explicit FolderDownloader(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    void Serve(const std::string& url, const std::string& fileName);
    // Fetches through the proxy with this host (or, with an empty host, direct ones) fail in transport.
    void FailRoute(const std::wstring& proxyHost);
    // Holds every completion from now on until Release.
    void Hold();
    // Runs the held completions and stops holding.
    void Release();
    // Waits (bounded) until a fetch is being held.
    bool WaitForHeldFetch();

    std::vector<Fetched> Fetches() const;

    void Fetch(const std::string& url, const flclientbase::ProxyInfo& proxy, Completion completion) override;
    void CancelAll() override {}

private:
    std::filesystem::path m_folder;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::string> m_served;
    std::set<std::wstring> m_failingRoutes;
    bool m_hold = false;
    std::vector<std::pair<Completion, Result>> m_held;
    std::vector<Fetched> m_fetches;
};

}  // namespace fltest
