#include "Core/Http/Client/HttpRequestImpl.h"

#include <boost/asio/error.hpp>
#include <boost/format.hpp>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/StrandPostWrapper.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Client/IHttpClientImpl.h"
#include "Core/Http/Curl/CurlEasy.h"
#include "Core/Http/Curl/CurlMultiShared.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Platform/Threads/RunOnCheck.h"
#include "Platform/Time/Clock.h"

namespace flhttp {

namespace {

// White space of the classic locale, for bytes 0 to 127 only.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string Trim(const char* begin, const char* end) {
    while (begin != end && IsSpace(*begin)) ++begin;
    while (end != begin && IsSpace(*(end - 1))) --end;
    return std::string(begin, end);
}

std::wstring StatusText(HttpRequestStatus status) { return flstd::Utf8ToWide(HttpRequestStatusName(status)); }

}  // namespace

std::shared_ptr<HttpRequestImpl> HttpRequestImpl::Create(
    std::shared_ptr<IHttpClientImpl> client, std::shared_ptr<flasyncwrapper::AsioStrand> strand,
    const std::optional<TransferParameters>& transferParameters) {
    std::shared_ptr<HttpRequestImpl> request(
        new HttpRequestImpl(std::move(client), std::move(strand), transferParameters),
        &HttpRequestImpl::PostDelete);
    request->m_self = request;
    return request;
}

HttpRequestImpl::HttpRequestImpl(std::shared_ptr<IHttpClientImpl> client,
                                 std::shared_ptr<flasyncwrapper::AsioStrand> strand,
                                 const std::optional<TransferParameters>& transferParameters)
    : m_strand(std::move(strand)),
      m_client(std::move(client)),
      m_transferParameters(transferParameters),
      m_retryTimer(m_strand->GetAsioStrand().context()),
      m_creationTime(flplatform::Clock::Get().MonotonicNow()) {}

HttpRequestImpl::~HttpRequestImpl() = default;

void HttpRequestImpl::PostDelete(HttpRequestImpl* request) {
    // The posted call owns the request: should the I/O service drop it without running it (the service went
    // first), the request is still freed. Its transfer's sockets belong to the client's multi handle, so it
    // goes through the service's own queue as the multi handle's release does.
    std::shared_ptr<HttpRequestImpl> owner(request);
    flasyncwrapper::AsioStrand::PostThroughService(request->m_strand, [owner]() mutable {
        DeleteOnStrand(owner.get());
        owner.reset();
    });
}

void HttpRequestImpl::DeleteOnStrand(HttpRequestImpl* request) {
    FL_DCHECK_RUN_ON(request->m_strand);
    const HttpRequestStatus status = request->m_status.load();
    if (status == HttpRequestStatus::Inactive) {
        if (std::shared_ptr<IHttpClientImpl> client = std::move(request->m_client))
            client->RequestFinished(request);
        request->m_status = HttpRequestStatus::Cancelled;
        request->SetEnded();
        return;
    }
    if (!IsFinalStatus(status)) {
        FL_LOG(LogLevelError, L"HttpRequestImpl::Delete: request wasn't finished yet, cancelling");
    }
    request->FinishRequest(HttpRequestStatus::Cancelled, Error::RequestCancelled());
}

std::shared_ptr<HttpRequestImpl> HttpRequestImpl::SharedSelf() const {
    // Start operations are called through a reference the caller holds, so the request is alive and owned.
    return m_self.lock();
}

void HttpRequestImpl::Start(std::unique_ptr<HttpRequestImplParameters> parameters) {
    std::shared_ptr<HttpRequestImpl> self = SharedSelf();
    if (!self) return;
    // The strand's calls are copyable; the holder hands the one set of parameters to the handler.
    auto holder = std::make_shared<std::unique_ptr<HttpRequestImplParameters>>(std::move(parameters));
    m_strand->Post([self, holder] { Enqueue(self, std::move(*holder)); });
}

void HttpRequestImpl::Enqueue(const std::shared_ptr<HttpRequestImpl>& self,
                              std::unique_ptr<HttpRequestImplParameters> parameters) {
    FL_DCHECK_RUN_ON(self->m_strand);
    if (self->m_status.load() == HttpRequestStatus::Inactive && self->m_client) {
        self->m_parameters = std::move(parameters);
        self->m_status = HttpRequestStatus::Enqueued;
        const std::shared_ptr<IHttpClientImpl> client = self->m_client;
        client->Enqueue(self);
        return;
    }
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"HttpRequestImpl::Enqueue: request was already cancelled (or "
                                 L"started more than once), status = %1%") %
                      StatusText(self->m_status.load()));
    if (parameters && parameters->callbacks.finished) {
        bool retry = false;
        parameters->callbacks.finished(false, retry, std::nullopt);
    }
}

void HttpRequestImpl::Get(const std::string& url, const RequestCallbacks& callbacks,
                          const HttpHeaders& headers) {
    Start(std::make_unique<HttpRequestImplParameters>(
        HttpRequestImplParameters{callbacks, HttpRequestData(HttpMethod::Get, url, headers), {}, {}}));
}

void HttpRequestImpl::Delete(const std::string& url, const RequestCallbacks& callbacks,
                             const HttpHeaders& headers) {
    Start(std::make_unique<HttpRequestImplParameters>(
        HttpRequestImplParameters{callbacks, HttpRequestData(HttpMethod::Delete, url, headers), {}, {}}));
}

void HttpRequestImpl::Post(const std::string& url, const RequestCallbacks& callbacks, uint64_t bodyLength,
                           const RequestReadCallback& readCallback,
                           const RequestRewindCallback& rewindCallback, const HttpHeaders& headers) {
    Start(std::make_unique<HttpRequestImplParameters>(HttpRequestImplParameters{
        callbacks, HttpRequestData(HttpMethod::Post, url, headers, HttpRequestData::StreamedBody{bodyLength}),
        readCallback, rewindCallback}));
}

void HttpRequestImpl::Post(const std::string& url, const RequestCallbacks& callbacks, const void* data,
                           std::size_t size, const HttpHeaders& headers) {
    Start(std::make_unique<HttpRequestImplParameters>(HttpRequestImplParameters{
        callbacks, HttpRequestData(HttpMethod::Post, url, headers, data, size), {}, {}}));
}

void HttpRequestImpl::Post(const std::string& url, const RequestCallbacks& callbacks,
                           const std::shared_ptr<boost::asio::streambuf>& streamBuffer,
                           const HttpHeaders& headers) {
    Start(std::make_unique<HttpRequestImplParameters>(HttpRequestImplParameters{
        callbacks, HttpRequestData(HttpMethod::Post, url, headers, streamBuffer), {}, {}}));
}

void HttpRequestImpl::Put(const std::string& url, const RequestCallbacks& callbacks, uint64_t bodyLength,
                          const RequestReadCallback& readCallback,
                          const RequestRewindCallback& rewindCallback, const HttpHeaders& headers) {
    Start(std::make_unique<HttpRequestImplParameters>(HttpRequestImplParameters{
        callbacks, HttpRequestData(HttpMethod::Put, url, headers, HttpRequestData::StreamedBody{bodyLength}),
        readCallback, rewindCallback}));
}

void HttpRequestImpl::Put(const std::string& url, const RequestCallbacks& callbacks, const void* data,
                          std::size_t size, const HttpHeaders& headers) {
    Start(std::make_unique<HttpRequestImplParameters>(HttpRequestImplParameters{
        callbacks, HttpRequestData(HttpMethod::Put, url, headers, data, size), {}, {}}));
}

void HttpRequestImpl::Put(const std::string& url, const RequestCallbacks& callbacks,
                          const std::shared_ptr<boost::asio::streambuf>& streamBuffer,
                          const HttpHeaders& headers) {
    Start(std::make_unique<HttpRequestImplParameters>(HttpRequestImplParameters{
        callbacks, HttpRequestData(HttpMethod::Put, url, headers, streamBuffer), {}, {}}));
}

void HttpRequestImpl::Connect(const std::string& host, uint16_t port, const RequestCallbacks& callbacks,
                              const HttpHeaders& headers) {
    Start(std::make_unique<HttpRequestImplParameters>(HttpRequestImplParameters{
        callbacks,
        HttpRequestData(HttpMethod::Connect, host + ":" + std::to_string(port), headers),
        {},
        {}}));
}

std::optional<boost::asio::ip::tcp::socket> HttpRequestImpl::TakeConnectSocket() {
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (!m_connectSocket) return std::nullopt;
    // The moved-from socket stays behind, so a second call gets a socket that is not open.
    return std::optional<boost::asio::ip::tcp::socket>(std::move(*m_connectSocket));
}

HttpHeaders HttpRequestImpl::GetResponseHeaders() {
    std::lock_guard<std::mutex> lock(m_headerMutex);
    return m_responseHeaders;
}

std::vector<std::string> HttpRequestImpl::GetResponseHeader(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_headerMutex);
    return m_responseHeaders.Find(name);
}

int HttpRequestImpl::GetResponseCode() { return m_responseCode.load(); }

HttpRequestStatus HttpRequestImpl::GetStatus() { return m_status.load(); }

void HttpRequestImpl::Cancel() {
    std::shared_ptr<HttpRequestImpl> self = SharedSelf();
    if (!self) return;
    m_strand->Post([self] { self->InternalCancel(); });
}

int HttpRequestImpl::Wait(const boost::posix_time::time_duration& timeout) {
    // Waiting on the strand would block the very handler that ends the request.
    if (m_strand->RunningInThisThread()) std::abort();
    std::unique_lock<std::mutex> lock(m_endMutex);
    if (m_ended) return 1;
    if (timeout.is_not_a_date_time() || timeout.is_pos_infinity()) {
        m_endCondition.wait(lock, [this] { return m_ended; });
        return 1;
    }
    if (timeout.is_negative() || timeout.is_neg_infinity() || timeout.ticks() == 0) return 2;
    // The time-out is this call's own: nothing of it is kept, so the next Wait blocks again.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::microseconds(timeout.total_microseconds());
    return m_endCondition.wait_until(lock, deadline, [this] { return m_ended; }) ? 1 : 2;
}

void HttpRequestImpl::ResumeRequestBody() {
    std::shared_ptr<HttpRequestImpl> self = SharedSelf();
    if (!self) return;
    m_strand->Post([self] { self->InternalResumeRequestBody(); });
}

IHttpRequest::TransferSizes HttpRequestImpl::GetTransferSizes() {
    TransferSizes sizes;
    sizes.uploaded = m_uploaded.load();
    sizes.downloaded = m_downloaded.load();
    return sizes;
}

boost::posix_time::time_duration HttpRequestImpl::GetAge() const {
    const auto age = flplatform::Clock::Get().MonotonicNow() - m_creationTime;
    return boost::posix_time::microseconds(
        std::chrono::duration_cast<std::chrono::microseconds>(age).count());
}

void HttpRequestImpl::SetOptionObserver(CurlOptionObserver* observer) {
    std::lock_guard<std::mutex> lock(m_observerMutex);
    m_optionObserver = observer;
}

TransferParameters HttpRequestImpl::GetTransferParametersInEffect() const {
    if (m_transferParameters) return *m_transferParameters;
    if (m_client) return m_client->GetTransferParameters();
    return TransferParameters();
}

void HttpRequestImpl::InternalStart() {
    FL_DCHECK_RUN_ON(m_strand);
    if (!m_parameters || !m_client || IsFinalStatus(m_status.load())) return;
    m_status = HttpRequestStatus::Running;
    const RequestParameters parameters = m_client->GetParameters();
    std::string setupError;
    bool setUp = false;
    try {
        if (m_parameters->data.Method() == HttpMethod::Connect) {
            m_easy = std::make_unique<CurlEasy>(this, m_strand);
        } else {
            m_easy = std::make_unique<CurlEasy>(this, m_client->GetCurlMultiShared());
        }
        {
            std::lock_guard<std::mutex> lock(m_observerMutex);
            m_easy->SetOptionObserver(m_optionObserver);
        }
        setUp = m_easy->Setup(parameters, GetTransferParametersInEffect(), m_parameters->data);
        if (!setUp) setupError = m_easy->GetErrorText();
    } catch (const flstd::CException& exception) {
        // The client's multi handle could not be made.
        setupError = exception.what();
    }
    if (setUp) return;
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"HttpRequestImpl::InternalStart: CurlEasy::Setup failed: %1%") %
                      flstd::Utf8ToWide(setupError));
    FinishRequest(HttpRequestStatus::HardFailed, Error::SetupFailed(setupError));
}

void HttpRequestImpl::InternalResumeRequestBody() {
    FL_DCHECK_RUN_ON(m_strand);
    if (m_easy) m_easy->ResumeRequestBody();
}

void HttpRequestImpl::InternalCancel() {
    FL_DCHECK_RUN_ON(m_strand);
    FinishRequest(HttpRequestStatus::Cancelled, Error::RequestCancelled());
}

void HttpRequestImpl::OnRetryTimer(const boost::system::error_code& error) {
    FL_DCHECK_RUN_ON(m_strand);
    if (error == boost::asio::error::operation_aborted) return;
    m_retryTimerArmed = false;
    if (IsFinalStatus(m_status.load()) || !m_client) return;
    std::shared_ptr<HttpRequestImpl> self = SharedSelf();
    if (!self) return;
    const std::shared_ptr<IHttpClientImpl> client = m_client;
    client->RetryRequest(self);
}

void HttpRequestImpl::RaiseHeadersCompleteIfDue() {
    FL_DCHECK_RUN_ON(m_strand);
    {
        std::lock_guard<std::mutex> lock(m_headerMutex);
        if (!m_headersComplete || m_headersReported) return;
        m_headersReported = true;
    }
    if (m_parameters && m_parameters->callbacks.headersComplete) m_parameters->callbacks.headersComplete();
}

void HttpRequestImpl::CurlWriteCallback(const char* data, std::size_t size) {
    FL_DCHECK_RUN_ON(m_strand);
    RaiseHeadersCompleteIfDue();
    if (m_parameters && m_parameters->callbacks.data)
        m_parameters->callbacks.data(boost::asio::const_buffer(data, size));
}

std::size_t HttpRequestImpl::CurlHeaderCallback(const char* data, std::size_t size) {
    FL_DCHECK_RUN_ON(m_strand);
    if (size == 0) std::abort();
    if (data[0] == '\r' || data[0] == '\n') {
        // The empty line that ends a header block; each block (interim answers, redirects) sets the code
        // again, so the last one wins.
        const std::optional<int32_t> code = m_easy ? m_easy->GetResponseCode() : std::nullopt;
        if (!code) return 0;
        {
            std::lock_guard<std::mutex> lock(m_headerMutex);
            m_headersComplete = true;
        }
        m_responseCode = *code;
        return size;
    }
    {
        std::lock_guard<std::mutex> lock(m_headerMutex);
        if (m_headersReported) return size;
    }
    const std::string line(data, size);
    if (IsSpace(data[0])) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"HttpRequestImpl::CurlHeaderCallback(): header folding not supported in "
                           L"header line: '%s'") %
                flstd::Utf8ToWide(line));
        return 0;
    }
    const char* const end = data + size;
    for (const char* position = data; position != end; ++position) {
        if (*position == ':') {
            std::string name(data, position);
            std::string value = Trim(position + 1, end);
            std::lock_guard<std::mutex> lock(m_headerMutex);
            m_responseHeaders.Add(std::move(name), std::move(value));
            return size;
        }
        if (IsSpace(*position)) {
            // A status line: a new response begins.
            std::lock_guard<std::mutex> lock(m_headerMutex);
            m_responseHeaders = HttpHeaders();
            m_headersComplete = false;
            return size;
        }
    }
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"HttpRequestImpl::CurlHeaderCallback(): invalid header line: '%s'") %
                      flstd::Utf8ToWide(line));
    return 0;
}

std::size_t HttpRequestImpl::CurlReadCallback(char* buffer, std::size_t size) {
    FL_DCHECK_RUN_ON(m_strand);
    if (!m_parameters || !m_parameters->readCallback) return CURL_READFUNC_ABORT;
    return m_parameters->readCallback(boost::asio::mutable_buffer(buffer, size)).ToCurlValue();
}

bool HttpRequestImpl::CurlRewindCallback() {
    FL_DCHECK_RUN_ON(m_strand);
    if (!m_parameters || !m_parameters->rewindCallback) {
        FL_LOG(LogLevelError, L"HttpRequestImpl::CurlRewindCallback(): can't rewind without rewind callback");
        return false;
    }
    if (!m_parameters->rewindCallback()) {
        FL_LOG(LogLevelError, L"HttpRequestImpl::CurlRewindCallback(): rewind failed");
        return false;
    }
    return true;
}

void HttpRequestImpl::CurlProgressCallback(curl_off_t /*downloadTotal*/, curl_off_t /*downloadNow*/,
                                           curl_off_t /*uploadTotal*/, curl_off_t /*uploadNow*/) {
    FL_DCHECK_RUN_ON(m_strand);
    if (m_parameters && m_parameters->callbacks.progress) m_parameters->callbacks.progress();
}

void HttpRequestImpl::CurlFinished(CURLcode result) {
    FL_DCHECK_RUN_ON(m_strand);
    const bool connect = m_parameters && m_parameters->data.Method() == HttpMethod::Connect;
    if (result == CURLE_OK) {
        if (connect) {
            const int32_t connectCode = m_easy ? m_easy->GetConnectCode().value_or(0) : 0;
            m_responseCode = connectCode;
            if (connectCode == 0 || (connectCode >= 200 && connectCode <= 299)) {
                std::optional<boost::asio::ip::tcp::socket> socket;
                if (m_easy) socket = m_easy->ExtractConnectSocket();
                if (!socket) {
                    FL_LOG(LogLevelError,
                           L"HttpRequestImpl::CurlFinished: CONNECT succeeded but couldn't extract socket");
                }
                std::lock_guard<std::mutex> lock(m_socketMutex);
                m_connectSocket = std::move(socket);
            }
        }
        FinishRequest(HttpRequestStatus::Finished, std::nullopt);
        return;
    }
    if (connect && m_easy) m_responseCode = m_easy->GetConnectCode().value_or(0);
    const std::string errorText = m_easy ? m_easy->GetErrorText() : std::string();
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"HttpRequestImpl::CurlFinished(): curl request failed: %1% (%2%), %3%") %
                      flstd::Utf8ToWide(curl_easy_strerror(result)) % static_cast<int>(result) %
                      flstd::Utf8ToWide(errorText));
    FinishRequest(HttpRequestStatus::Failed, Error(ErrorCodeFromCurlResult(result), errorText));
}

void HttpRequestImpl::SetEnded() {
    {
        std::lock_guard<std::mutex> lock(m_endMutex);
        m_ended = true;
    }
    m_endCondition.notify_all();
}

void HttpRequestImpl::FinishRequest(HttpRequestStatus status, const std::optional<Error>& error) {
    FL_DCHECK_RUN_ON(m_strand);
    if (IsFinalStatus(m_status.load())) return;
    if (m_easy) m_easy->ClearHandlers();
    m_status = status;

    if (!m_parameters) {
        // Never started: nobody is waiting for a callback.
        if (std::shared_ptr<IHttpClientImpl> client = std::move(m_client)) client->RequestFinished(this);
        SetEnded();
        return;
    }

    if (m_easy) {
        m_downloaded = m_easy->GetDownloadSize().value_or(0);
        m_uploaded = m_easy->GetUploadSize().value_or(0);
        m_easy.reset();
    }
    if (status == HttpRequestStatus::Finished) RaiseHeadersCompleteIfDue();
    if (m_retryTimerArmed) {
        m_retryTimer.Cancel();
        m_retryTimerArmed = false;
    }

    const TransferParameters transfer = GetTransferParametersInEffect();
    bool canRetry = false;
    bool longDelay = true;
    if (status == HttpRequestStatus::Finished || status == HttpRequestStatus::Failed) {
        const boost::posix_time::time_duration age = GetAge();
        // A window of 0 (or less) offers no retry.
        canRetry = !transfer.retryWindow.is_not_a_date_time() && transfer.retryWindow.ticks() > 0 &&
                   age < transfer.retryWindow;
        longDelay = age >= transfer.longRetryThreshold;
    }

    // A request whose user already let go of it (its deletion is on the way) is not retried.
    const std::shared_ptr<HttpRequestImpl> self = SharedSelf();
    bool retry = false;
    if (m_parameters->callbacks.finished) {
        m_parameters->callbacks.finished(canRetry, retry,
                                         status == HttpRequestStatus::Finished ? std::nullopt : error);
    }

    if (!retry || !canRetry || !self) {
        if (std::shared_ptr<IHttpClientImpl> client = std::move(m_client)) client->RequestFinished(this);
        SetEnded();
        m_parameters.reset();
        return;
    }

    {
        std::lock_guard<std::mutex> lock(m_headerMutex);
        m_responseHeaders = HttpHeaders();
        m_headersComplete = false;
        m_headersReported = false;
    }
    m_responseCode = 0;
    m_status = HttpRequestStatus::WaitForRetry;
    if (m_client) m_client->RequestWaitsForRetry(self);
    m_retryTimer.ExpiresFromNow(longDelay ? transfer.longRetryDelay : transfer.retryDelay);
    // The timer holds the request weakly: a request its user dropped is cancelled by its deletion, not kept
    // alive for the delay. Its completion is posted to the strand.
    const std::weak_ptr<HttpRequestImpl> weak = m_self;
    m_retryTimer.AsyncWait(
        flasyncwrapper::WrapForStrand(m_strand, [weak](const boost::system::error_code& timerError) {
            if (const std::shared_ptr<HttpRequestImpl> request = weak.lock())
                request->OnRetryTimer(timerError);
        }));
    m_retryTimerArmed = true;
}

}  // namespace flhttp
