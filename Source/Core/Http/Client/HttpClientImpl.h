#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Http/Client/IHttpClientImpl.h"
#include "Core/Http/Interface/RequestParameters.h"

namespace flasyncwrapper {
class AsioStrand;
}

namespace flhttp {

class CurlMultiShared;
class IHttpRequestImpl;

// The HTTP client: owns a copy of the parameter record, creates requests, runs at most maxParallelRequests
// of them at a time (the rest wait in arrival order), keeps the requests that wait for a retry, owns the
// multi handle its requests share and raises its change signal when requests enter or leave the queue.
//
// Always owned by the shared pointer Create returns: releasing the last reference posts a handler to the
// strand that cancels what the client still knows and then deletes it. Requests hold their client strongly
// until they end; the client holds its requests weakly.
class HttpClientImpl final : public std::enable_shared_from_this<HttpClientImpl>, public IHttpClientImpl {
public:
    using StrandPtr = std::shared_ptr<flasyncwrapper::AsioStrand>;

    // A client working on the strand, with a copy of the parameters, in a shared pointer whose deleter
    // moves the destruction onto the strand.
    static std::shared_ptr<HttpClientImpl> Create(StrandPtr strand, const RequestParameters& parameters);

    ~HttpClientImpl() override;

    HttpClientImpl(const HttpClientImpl&) = delete;
    HttpClientImpl& operator=(const HttpClientImpl&) = delete;

    // IHttpClient (any thread)
    void SetParameters(const RequestParameters& parameters) override;
    RequestParameters GetParameters() override;
    void SetProxy(const std::optional<flhelper::ProxyOptions>& proxy) override;
    void SetTimeout(const boost::posix_time::time_duration& timeout) override;
    flstd::SignalConnection ConnectChange(std::function<void(Change)> callback) override;
    std::shared_ptr<IHttpRequest> CreateRequest(
        const std::optional<TransferParameters>& transferParameters) override;
    void ResumeAllRequestBodies() override;
    void CancelAllRequests() override;

    // IHttpClientImpl (strand, except GetTransferParameters)
    std::shared_ptr<CurlMultiShared> GetCurlMultiShared() override;
    void Enqueue(const std::shared_ptr<IHttpRequestImpl>& request) override;
    void RequestWaitsForRetry(const std::shared_ptr<IHttpRequestImpl>& request) override;
    void RetryRequest(const std::shared_ptr<IHttpRequestImpl>& request) override;
    void RequestFinished(const IHttpRequestImpl* request) override;
    TransferParameters GetTransferParameters() override;
    void InternalResumeAllRequestBodies() override;
    void InternalCancelAllRequests() override;

    const StrandPtr& GetStrand() const { return m_strand; }

private:
    // A request is known by its address (stable until its deletion handler, which always tells the client
    // first) and held weakly.
    using RequestKey = const IHttpRequestImpl*;
    using RequestRef = std::weak_ptr<IHttpRequestImpl>;
    using RequestSet = std::map<RequestKey, RequestRef>;
    using RequestQueue = std::deque<std::pair<RequestKey, RequestRef>>;

    HttpClientImpl(StrandPtr strand, const RequestParameters& parameters);

    // The deleter of the shared pointer: moves cancellation and deletion onto the strand.
    static void PostDelete(HttpClientImpl* client);

    // Whether the current limit lets one more request run (strand).
    bool HasFreeSlot();
    void Dispatch(const std::shared_ptr<IHttpRequestImpl>& request);
    // Starts queued requests while slots are free, skipping the ones that died while queued.
    void StartNextQueued();
    void RemoveFromCreated(RequestKey key);

    StrandPtr m_strand;

    std::mutex m_parametersMutex;
    RequestParameters m_parameters;

    std::mutex m_createdMutex;
    RequestSet m_created;

    // Strand only.
    RequestQueue m_queue;
    RequestSet m_running;
    RequestSet m_waitingForRetry;
    std::shared_ptr<CurlMultiShared> m_multi;
    flstd::DirectSignal<void(Change)> m_changeSignal;
};

}  // namespace flhttp
