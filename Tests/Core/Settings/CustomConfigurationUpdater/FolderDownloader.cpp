#include "Core/Settings/CustomConfigurationUpdater/FolderDownloader.h"

#include <chrono>
#include <fstream>
#include <iterator>

namespace fltest {

void FolderDownloader::Serve(const std::string& url, const std::string& fileName) {
    std::lock_guard lock(m_mutex);
    m_served[url] = fileName;
}

void FolderDownloader::FailRoute(const std::wstring& proxyHost) {
    std::lock_guard lock(m_mutex);
    m_failingRoutes.insert(proxyHost);
}

void FolderDownloader::Hold() {
    std::lock_guard lock(m_mutex);
    m_hold = true;
}

void FolderDownloader::Release() {
    std::vector<std::pair<Completion, Result>> held;
    {
        std::lock_guard lock(m_mutex);
        m_hold = false;
        held.swap(m_held);
    }
    for (auto& [completion, result] : held) completion(std::move(result));
}

bool FolderDownloader::WaitForHeldFetch() {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return !m_held.empty(); });
}

std::vector<FolderDownloader::Fetched> FolderDownloader::Fetches() const {
    std::lock_guard lock(m_mutex);
    return m_fetches;
}

void FolderDownloader::Fetch(const std::string& url, const flclientbase::ProxyInfo& proxy,
                             Completion completion) {
    Result result;
    {
        std::lock_guard lock(m_mutex);
        m_fetches.push_back({url, proxy});
        const std::wstring route = IsDirect(proxy) ? std::wstring() : proxy.options.host;
        const auto served = m_served.find(url);
        if (m_failingRoutes.count(route) != 0) {
            result = {Result::Outcome::TransportFailed, {}, "route unreachable"};
        } else if (served == m_served.end()) {
            result = {Result::Outcome::Failed, {}, "HTTP status 404"};
        } else {
            std::ifstream in(m_folder / served->second, std::ios::binary);
            if (!in) {
                result = {Result::Outcome::Failed, {}, "HTTP status 404"};
            } else {
                result = {Result::Outcome::Ok,
                          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                          {}};
            }
        }
        if (m_hold) {
            m_held.emplace_back(std::move(completion), std::move(result));
            m_changed.notify_all();
            return;
        }
    }
    completion(std::move(result));
}

}  // namespace fltest
