#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationHttpDownloader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Interface/Error.h"
#include "Core/Http/Interface/RequestCallbacks.h"
#include "Core/Http/Interface/RequestParameters.h"

namespace flcustomizable {
namespace {

// What one transfer collected; touched only on the client's strand.
struct Transfer {
    std::string body;
    bool tooLarge = false;
    std::weak_ptr<flhttp::IHttpRequest> request;
};

}  // namespace

std::shared_ptr<CustomConfigurationHttpDownloader> CustomConfigurationHttpDownloader::Create(
    boost::asio::io_context& ioContext, const std::string& caFile) {
    flhttp::RequestParameters parameters =
        flhttp::InitRequestParametersForDownload(false, false, std::nullopt);
    // The download defaults already say so; they are restated because this downloader relies on them.
    parameters.maxRedirects = 0;
    parameters.verifyPeer = true;
    parameters.caFile = caFile;
    return std::shared_ptr<CustomConfigurationHttpDownloader>(
        new CustomConfigurationHttpDownloader(flhttp::IHttpClient::Create(ioContext, parameters)));
}

CustomConfigurationHttpDownloader::CustomConfigurationHttpDownloader(
    std::shared_ptr<flhttp::IHttpClient> client)
    : m_client(std::move(client)) {}

CustomConfigurationHttpDownloader::~CustomConfigurationHttpDownloader() {
    if (m_client) m_client->CancelAllRequests();
}

bool CustomConfigurationHttpDownloader::IsHttpsUrl(const std::string& url) {
    static constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    }
    return true;
}

void CustomConfigurationHttpDownloader::Fetch(const std::string& url, const flclientbase::ProxyInfo& proxy,
                                              Completion completion) {
    if (!IsHttpsUrl(url)) {
        FL_LOG(LogLevelError,
               L"CustomConfigurationHttpDownloader::Fetch refused an address that is not https");
        completion({Result::Outcome::Failed, {}, "address is not https"});
        return;
    }
    if (IsDirect(proxy)) {
        m_client->SetProxy(std::nullopt);
    } else {
        m_client->SetProxy(proxy.options);
    }

    std::shared_ptr<flhttp::IHttpRequest> request;
    try {
        request = m_client->CreateRequest(std::nullopt);
    } catch (const std::exception& exception) {
        LogException(L"CustomConfigurationHttpDownloader::Fetch: ", exception);
        completion({Result::Outcome::Failed, {}, "request cannot be made"});
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_running.insert(request);
    }

    auto transfer = std::make_shared<Transfer>();
    transfer->request = request;
    const std::weak_ptr<CustomConfigurationHttpDownloader> weakSelf = weak_from_this();
    const flhttp::IHttpRequest* raw = request.get();

    flhttp::RequestCallbacks callbacks;
    callbacks.data = [transfer](boost::asio::const_buffer chunk) {
        if (transfer->tooLarge) return;
        if (transfer->body.size() + chunk.size() > MaxBodySize) {
            transfer->tooLarge = true;
            transfer->body.clear();
            if (const auto request = transfer->request.lock()) request->Cancel();
            return;
        }
        transfer->body.append(static_cast<const char*>(chunk.data()), chunk.size());
    };
    callbacks.finished = [transfer, weakSelf, raw, completion = std::move(completion)](
                             bool /*canRetry*/, bool& retry, const std::optional<flhttp::Error>& error) {
        retry = false;
        std::shared_ptr<flhttp::IHttpRequest> request = transfer->request.lock();
        const int status = request ? request->GetResponseCode() : 0;
        if (const auto self = weakSelf.lock()) {
            std::lock_guard lock(self->m_mutex);
            const auto found = std::find_if(self->m_running.begin(), self->m_running.end(),
                                            [raw](const auto& running) { return running.get() == raw; });
            if (found != self->m_running.end()) self->m_running.erase(found);
        }
        Result result;
        if (transfer->tooLarge) {
            result = {Result::Outcome::Failed, {}, "body exceeds the size limit"};
        } else if (error) {
            const bool cancelled = error->Code() == flhttp::ErrorCode::Cancelled;
            result = {cancelled ? Result::Outcome::Failed : Result::Outcome::TransportFailed,
                      {},
                      error->ToString()};
        } else if (status != 200) {
            result = {Result::Outcome::Failed, {}, "HTTP status " + std::to_string(status)};
        } else {
            result = {Result::Outcome::Ok, std::move(transfer->body), {}};
        }
        transfer->body.clear();
        completion(std::move(result));
    };
    request->Get(url, callbacks, {});
}

void CustomConfigurationHttpDownloader::CancelAll() { m_client->CancelAllRequests(); }

}  // namespace flcustomizable
