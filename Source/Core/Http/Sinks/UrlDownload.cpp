#include "Core/Http/Sinks/UrlDownload.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/Event.h"

namespace flhttp {

namespace {

constexpr int kOk = 200;

}  // namespace

flstd::nn<std::shared_ptr<UrlDownload>> UrlDownload::Create(
    const std::optional<flhelper::ProxyOptions>& proxy, const flsettings::ISettings& settings) {
    RequestParameters parameters = InitDefaultRequestParameters(settings);
    parameters.proxy = proxy;
    parameters.connectTimeout = boost::posix_time::seconds(10);
    parameters.maxRedirects = 10;
    parameters.checkRevocation = true;
    return flstd::nn<std::shared_ptr<UrlDownload>>(std::shared_ptr<UrlDownload>(new UrlDownload(parameters)));
}

UrlDownload::UrlDownload(const RequestParameters& parameters)
    : m_wrapper(flasyncwrapper::GetGlobalIOService(), parameters),
      m_strand(std::make_shared<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService(),
                                                            "UrlDownload")) {}

void UrlDownload::DownloadFile(const std::string& url, DataCallback dataCallback,
                               FinishedCallback finishedCallback, uint32_t timeoutSeconds) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dataCallback = std::move(dataCallback);
        m_finishedCallback = std::move(finishedCallback);
    }
    // The wrapper's callbacks keep the download alive until the request lets go of them.
    const std::shared_ptr<UrlDownload> self = shared_from_this();
    m_wrapper.Get(
        url,
        [self](int responseCode, const flstd::ByteArrayTuple& data, const std::string& /*contentType*/) {
            self->m_strand->Post([self, responseCode, data]() { self->DataCbInternal(responseCode, data); });
        },
        [self](HttpWrapperTransferResult result, uint64_t /*size*/, int responseCode,
               const std::wstring& errorText) {
            self->m_strand->Post([self, result, responseCode, errorText]() {
                self->TransferFinishedCbInternal(result, responseCode, errorText);
            });
        },
        timeoutSeconds);
}

void UrlDownload::Shutdown() {
    const auto done = std::make_shared<flstd::Event>(false);
    const std::shared_ptr<UrlDownload> self = shared_from_this();
    m_strand->Dispatch([self, done]() {
        self->m_wrapper.Shutdown();
        {
            std::lock_guard<std::mutex> lock(self->m_mutex);
            self->m_dataCallback = nullptr;
        }
        if (const FinishedCallback finished = self->TakeFinishedCallback()) {
            finished(UrlDownloadStatusCode::Cancelled, std::wstring());
        }
        done->Set(1, true);
    });
    done->Wait(boost::posix_time::pos_infin);
}

UrlDownload::FinishedCallback UrlDownload::TakeFinishedCallback() {
    std::lock_guard<std::mutex> lock(m_mutex);
    FinishedCallback taken = std::move(m_finishedCallback);
    m_finishedCallback = nullptr;
    return taken;
}

void UrlDownload::DataCbInternal(int responseCode, const flstd::ByteArrayTuple& data) {
    if (responseCode == kOk) {
        DataCallback callback;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            callback = m_dataCallback;
        }
        if (callback) callback(data);
        return;
    }
    // Any other answer is a failure; it is reported at its first body byte.
    if (const FinishedCallback finished = TakeFinishedCallback()) {
        finished(UrlDownloadStatusCode::Failed, std::wstring());
    }
}

void UrlDownload::TransferFinishedCbInternal(HttpWrapperTransferResult result, int responseCode,
                                             const std::wstring& errorText) {
    FL_LOG_FORMAT(
        LogLevelInfo,
        boost::wformat(L"UrlDownload::TransferFinishedCbInternal: result = %1%, responseCode = %2%") %
            static_cast<uint32_t>(result) % responseCode);
    if (const FinishedCallback finished = TakeFinishedCallback()) {
        const bool succeeded = result == HttpWrapperTransferResult::Succeeded && responseCode == kOk;
        finished(succeeded ? UrlDownloadStatusCode::Succeeded : UrlDownloadStatusCode::Failed, errorText);
    }
}

}  // namespace flhttp
