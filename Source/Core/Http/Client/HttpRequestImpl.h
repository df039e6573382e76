#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/AsioDeadlineTimer.h"
#include "Core/Http/Client/HttpRequestImplParameters.h"
#include "Core/Http/Client/IHttpRequestImpl.h"
#include "Core/Http/Interface/CurlEasyHandlersInterface.h"
#include "Core/Http/Interface/Error.h"
#include "Core/Http/Interface/HttpHeaders.h"
#include "Core/Http/Interface/TransferParameters.h"
#include "Platform/Time/IClock.h"

namespace flasyncwrapper {
class AsioStrand;
}

namespace flhttp {

class CurlEasy;
class CurlOptionObserver;
class IHttpClientImpl;

// One HTTP exchange of a client, from its start operation to its final state. It hands its description to
// the client, sets up an easy handle when the client gives it a slot, receives the transfer's callbacks,
// keeps the response headers, code and sizes, maps failures onto error codes, offers retries with delays
// and reports exactly once through its finished callback.
//
// Always owned by the shared pointer Create returns: releasing the last reference moves the deletion onto
// the strand, where an unfinished request is cancelled first. Until it ends, the request holds its client.
class HttpRequestImpl final : public IHttpRequestImpl, public CurlEasyHandlersInterface {
public:
    // A new request in state "Inactive" of the client, working on the strand; with transfer parameters it
    // uses those instead of the client's.
    static std::shared_ptr<HttpRequestImpl> Create(
        std::shared_ptr<IHttpClientImpl> client, std::shared_ptr<flasyncwrapper::AsioStrand> strand,
        const std::optional<TransferParameters>& transferParameters);

    ~HttpRequestImpl() override;

    HttpRequestImpl(const HttpRequestImpl&) = delete;
    HttpRequestImpl& operator=(const HttpRequestImpl&) = delete;

    // IHttpRequest
    void Get(const std::string& url, const RequestCallbacks& callbacks, const HttpHeaders& headers) override;
    void Delete(const std::string& url, const RequestCallbacks& callbacks,
                const HttpHeaders& headers) override;
    void Post(const std::string& url, const RequestCallbacks& callbacks, uint64_t bodyLength,
              const RequestReadCallback& readCallback, const RequestRewindCallback& rewindCallback,
              const HttpHeaders& headers) override;
    void Post(const std::string& url, const RequestCallbacks& callbacks, const void* data, std::size_t size,
              const HttpHeaders& headers) override;
    void Post(const std::string& url, const RequestCallbacks& callbacks,
              const std::shared_ptr<boost::asio::streambuf>& streamBuffer,
              const HttpHeaders& headers) override;
    void Put(const std::string& url, const RequestCallbacks& callbacks, uint64_t bodyLength,
             const RequestReadCallback& readCallback, const RequestRewindCallback& rewindCallback,
             const HttpHeaders& headers) override;
    void Put(const std::string& url, const RequestCallbacks& callbacks, const void* data, std::size_t size,
             const HttpHeaders& headers) override;
    void Put(const std::string& url, const RequestCallbacks& callbacks,
             const std::shared_ptr<boost::asio::streambuf>& streamBuffer,
             const HttpHeaders& headers) override;
    void Connect(const std::string& host, uint16_t port, const RequestCallbacks& callbacks,
                 const HttpHeaders& headers) override;
    std::optional<boost::asio::ip::tcp::socket> TakeConnectSocket() override;
    HttpHeaders GetResponseHeaders() override;
    std::vector<std::string> GetResponseHeader(const std::string& name) override;
    int GetResponseCode() override;
    HttpRequestStatus GetStatus() override;
    void Cancel() override;
    // 1 at once when the request is final; otherwise blocks until it is (1) or until this call's own
    // time-out passed (2). Every call waits its own time-out. Not-a-date-time and +infinity wait without
    // limit; a zero or negative time-out does not block. Called on the strand it ends the process.
    int Wait(const boost::posix_time::time_duration& timeout) override;
    void ResumeRequestBody() override;
    TransferSizes GetTransferSizes() override;

    // IHttpRequestImpl (strand)
    void InternalStart() override;
    void InternalResumeRequestBody() override;
    void InternalCancel() override;
    void OnRetryTimer(const boost::system::error_code& error) override;

    // CurlEasyHandlersInterface (strand)
    void CurlFinished(CURLcode result) override;
    void CurlWriteCallback(const char* data, std::size_t size) override;
    std::size_t CurlHeaderCallback(const char* data, std::size_t size) override;
    std::size_t CurlReadCallback(char* buffer, std::size_t size) override;
    bool CurlRewindCallback() override;
    void CurlProgressCallback(curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                              curl_off_t uploadNow) override;

    // How long ago the request was created, on the monotonic clock of flplatform::Clock (a jump of the
    // wall-clock time changes no age). Any thread.
    boost::posix_time::time_duration GetAge() const;

    // Lets the observer see (and refuse) the options of every transfer set up afterwards. Not owned; it must
    // outlive those set-ups. Null for none.
    void SetOptionObserver(CurlOptionObserver* observer);

private:
    HttpRequestImpl(std::shared_ptr<IHttpClientImpl> client,
                    std::shared_ptr<flasyncwrapper::AsioStrand> strand,
                    const std::optional<TransferParameters>& transferParameters);

    // The deleter of the shared pointer: moves the deletion onto the strand.
    static void PostDelete(HttpRequestImpl* request);
    // The deletion handler (strand).
    static void DeleteOnStrand(HttpRequestImpl* request);
    // The enqueue handler (strand).
    static void Enqueue(const std::shared_ptr<HttpRequestImpl>& self,
                        std::unique_ptr<HttpRequestImplParameters> parameters);

    void Start(std::unique_ptr<HttpRequestImplParameters> parameters);
    void FinishRequest(HttpRequestStatus status, const std::optional<Error>& error);
    void RaiseHeadersCompleteIfDue();
    TransferParameters GetTransferParametersInEffect() const;
    void SetEnded();
    std::shared_ptr<HttpRequestImpl> SharedSelf() const;

    std::weak_ptr<HttpRequestImpl> m_self;
    std::atomic<HttpRequestStatus> m_status{HttpRequestStatus::Inactive};
    std::atomic<int32_t> m_responseCode{0};
    std::atomic<uint64_t> m_downloaded{0};
    std::atomic<uint64_t> m_uploaded{0};
    std::unique_ptr<HttpRequestImplParameters> m_parameters;

    std::mutex m_headerMutex;
    HttpHeaders m_responseHeaders;
    bool m_headersComplete = false;
    bool m_headersReported = false;

    std::mutex m_socketMutex;
    std::optional<boost::asio::ip::tcp::socket> m_connectSocket;

    std::unique_ptr<CurlEasy> m_easy;
    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    std::shared_ptr<IHttpClientImpl> m_client;
    const std::optional<TransferParameters> m_transferParameters;
    std::mutex m_observerMutex;
    CurlOptionObserver* m_optionObserver = nullptr;

    // Set once the request is final; Wait blocks on it.
    std::mutex m_endMutex;
    std::condition_variable m_endCondition;
    bool m_ended = false;

    flasyncwrapper::AsioDeadlineTimer m_retryTimer;
    bool m_retryTimerArmed = false;
    const flplatform::MonotonicTime m_creationTime;
};

}  // namespace flhttp
