#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/IHttpRequest.h"
#include "Core/Settings/CustomConfigurationUpdater/ICustomConfigurationDownloader.h"

namespace flcustomizable {

// The downloader over the HTTP client. Only https:// addresses are fetched (anything else is refused before
// a request exists); redirects are not followed, so a redirect answer fails the fetch; certificates are
// always checked; a body over MaxBodySize ends the transfer. Fetches are meant to run one after another:
// the proxy is a setting of the one client.
class CustomConfigurationHttpDownloader
    : public ICustomConfigurationDownloader,
      public std::enable_shared_from_this<CustomConfigurationHttpDownloader> {
public:
    // A client on a new strand of the I/O context with the download parameters. `caFile` (tests) replaces
    // the trusted CA paths; it never turns checking off.
    static std::shared_ptr<CustomConfigurationHttpDownloader> Create(boost::asio::io_context& ioContext,
                                                                     const std::string& caFile = {});
    ~CustomConfigurationHttpDownloader() override;

    CustomConfigurationHttpDownloader(const CustomConfigurationHttpDownloader&) = delete;
    CustomConfigurationHttpDownloader& operator=(const CustomConfigurationHttpDownloader&) = delete;

    void Fetch(const std::string& url, const flclientbase::ProxyInfo& proxy, Completion completion) override;
    void CancelAll() override;

    // Whether the address starts with "https://" (scheme compared case-insensitively).
    static bool IsHttpsUrl(const std::string& url);

private:
    explicit CustomConfigurationHttpDownloader(std::shared_ptr<flhttp::IHttpClient> client);

    std::shared_ptr<flhttp::IHttpClient> m_client;
    std::mutex m_mutex;
    std::set<std::shared_ptr<flhttp::IHttpRequest>> m_running;
};

}  // namespace flcustomizable
