#include "Core/Http/Client/HttpClientImpl.h"

#include <boost/asio/post.hpp>
#include <boost/format.hpp>
#include <exception>
#include <utility>
#include <vector>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Http/Client/HttpRequestImpl.h"
#include "Core/Http/Client/IHttpRequestImpl.h"
#include "Core/Http/Curl/CurlMultiShared.h"
#include "Platform/Threads/RunOnCheck.h"

namespace flhttp {

std::shared_ptr<IHttpClient> IHttpClient::Create(boost::asio::io_context& ioContext,
                                                 const RequestParameters& parameters) {
    return HttpClientImpl::Create(std::make_shared<flasyncwrapper::AsioStrand>(ioContext, "HttpClient"),
                                  parameters);
}

std::shared_ptr<IHttpClient> IHttpClient::Create(const std::shared_ptr<flasyncwrapper::AsioStrand>& strand,
                                                 const RequestParameters& parameters) {
    return HttpClientImpl::Create(strand, parameters);
}

std::shared_ptr<HttpClientImpl> HttpClientImpl::Create(StrandPtr strand,
                                                       const RequestParameters& parameters) {
    return std::shared_ptr<HttpClientImpl>(new HttpClientImpl(std::move(strand), parameters),
                                           &HttpClientImpl::PostDelete);
}

HttpClientImpl::HttpClientImpl(StrandPtr strand, const RequestParameters& parameters)
    : m_strand(std::move(strand)), m_parameters(parameters) {}

HttpClientImpl::~HttpClientImpl() = default;

void HttpClientImpl::PostDelete(HttpClientImpl* client) {
    // The posted call owns the client: should the I/O service go before it runs, destroying it still deletes
    // the client. It goes through the service's own queue, as the multi handle the client may own does.
    std::shared_ptr<HttpClientImpl> owner(client, [](HttpClientImpl* doomed) { delete doomed; });
    flasyncwrapper::AsioStrand::PostThroughService(client->m_strand, [owner = std::move(owner)]() mutable {
        owner->InternalCancelAllRequests();
        owner.reset();
    });
}

void HttpClientImpl::SetParameters(const RequestParameters& parameters) {
    std::lock_guard<std::mutex> lock(m_parametersMutex);
    m_parameters = parameters;
}

RequestParameters HttpClientImpl::GetParameters() {
    std::lock_guard<std::mutex> lock(m_parametersMutex);
    return m_parameters;
}

void HttpClientImpl::SetProxy(const std::optional<flhelper::ProxyOptions>& proxy) {
    std::lock_guard<std::mutex> lock(m_parametersMutex);
    m_parameters.proxy = proxy;
}

void HttpClientImpl::SetTimeout(const boost::posix_time::time_duration& timeout) {
    std::lock_guard<std::mutex> lock(m_parametersMutex);
    m_parameters.timeout = timeout;
}

TransferParameters HttpClientImpl::GetTransferParameters() {
    std::lock_guard<std::mutex> lock(m_parametersMutex);
    return m_parameters.Transfer();
}

flstd::SignalConnection HttpClientImpl::ConnectChange(std::function<void(Change)> callback) {
    return m_changeSignal.Connect(std::move(callback));
}

std::shared_ptr<IHttpRequest> HttpClientImpl::CreateRequest(
    const std::optional<TransferParameters>& transferParameters) {
    // Throws std::bad_weak_ptr for a client that no shared pointer owns (never one made by Create).
    std::shared_ptr<HttpRequestImpl> request =
        HttpRequestImpl::Create(shared_from_this(), m_strand, transferParameters);
    const std::shared_ptr<IHttpRequestImpl> asImpl = request;
    {
        std::lock_guard<std::mutex> lock(m_createdMutex);
        m_created.emplace(asImpl.get(), asImpl);
    }
    return request;
}

void HttpClientImpl::ResumeAllRequestBodies() {
    m_strand->Post([self = shared_from_this()] { self->InternalResumeAllRequestBodies(); });
}

void HttpClientImpl::CancelAllRequests() {
    m_strand->Post([self = shared_from_this()] { self->InternalCancelAllRequests(); });
}

std::shared_ptr<CurlMultiShared> HttpClientImpl::GetCurlMultiShared() {
    FL_DCHECK_RUN_ON(m_strand);
    if (!m_multi) {
        try {
            m_multi = CurlMultiShared::Create(m_strand);
        } catch (const std::exception& exception) {
            // The request's set-up sees no multi handle and fails the request; a later one tries again.
            LogException(L"HttpClientImpl::GetCurlMultiShared(): CurlMultiShared::Create", exception);
        }
    }
    return m_multi;
}

void HttpClientImpl::Enqueue(const std::shared_ptr<IHttpRequestImpl>& request) {
    FL_DCHECK_RUN_ON(m_strand);
    RemoveFromCreated(request.get());
    Dispatch(request);
}

void HttpClientImpl::RequestWaitsForRetry(const std::shared_ptr<IHttpRequestImpl>& request) {
    FL_DCHECK_RUN_ON(m_strand);
    RequestFinished(request.get());
    m_waitingForRetry.emplace(request.get(), request);
}

void HttpClientImpl::RetryRequest(const std::shared_ptr<IHttpRequestImpl>& request) {
    FL_DCHECK_RUN_ON(m_strand);
    m_waitingForRetry.erase(request.get());
    Dispatch(request);
}

void HttpClientImpl::Dispatch(const std::shared_ptr<IHttpRequestImpl>& request) {
    FL_DCHECK_RUN_ON(m_strand);
    if (HasFreeSlot()) {
        // Recorded before the start: a start that fails at once comes back through RequestFinished.
        m_running.emplace(request.get(), request);
        request->InternalStart();
        return;
    }
    m_queue.emplace_back(request.get(), request);
    m_changeSignal.Emit(Change::RequestQueued);
}

bool HttpClientImpl::HasFreeSlot() {
    // Read each time, so a changed limit applies to the next dispatch.
    std::lock_guard<std::mutex> lock(m_parametersMutex);
    return m_parameters.maxParallelRequests == 0 || m_running.size() < m_parameters.maxParallelRequests;
}

void HttpClientImpl::RequestFinished(const IHttpRequestImpl* request) {
    FL_DCHECK_RUN_ON(m_strand);
    if (m_running.erase(request) != 0) {
        StartNextQueued();
        return;
    }
    if (m_waitingForRetry.erase(request) != 0) return;
    bool wasQueued = false;
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->first == request) {
            it = m_queue.erase(it);
            wasQueued = true;
        } else {
            ++it;
        }
    }
    if (!wasQueued) RemoveFromCreated(request);
}

void HttpClientImpl::StartNextQueued() {
    FL_DCHECK_RUN_ON(m_strand);
    // Only while the current limit leaves a slot: after the limit was lowered, an ending request does not
    // hand its slot on until the running ones fit the new limit; after it was raised, the new slots fill.
    while (!m_queue.empty() && HasFreeSlot()) {
        std::pair<RequestKey, RequestRef> entry = std::move(m_queue.front());
        m_queue.pop_front();
        m_changeSignal.Emit(Change::RequestDequeued);
        if (std::shared_ptr<IHttpRequestImpl> request = entry.second.lock()) {
            m_running.emplace(entry.first, request);
            request->InternalStart();
            continue;
        }
        // Its deletion is on the way to the strand; the deletion handler finds and removes this entry.
        std::lock_guard<std::mutex> lock(m_createdMutex);
        m_created.emplace(entry.first, entry.second);
    }
}

void HttpClientImpl::RemoveFromCreated(RequestKey key) {
    std::lock_guard<std::mutex> lock(m_createdMutex);
    m_created.erase(key);
}

void HttpClientImpl::InternalResumeAllRequestBodies() {
    FL_DCHECK_RUN_ON(m_strand);
    const RequestSet running = m_running;
    for (const auto& [key, weak] : running) {
        if (std::shared_ptr<IHttpRequestImpl> request = weak.lock()) request->InternalResumeRequestBody();
    }
}

void HttpClientImpl::InternalCancelAllRequests() {
    FL_DCHECK_RUN_ON(m_strand);
    RequestSet created;
    {
        std::lock_guard<std::mutex> lock(m_createdMutex);
        created = m_created;
    }
    const std::size_t queued = m_queue.size();
    const std::size_t pending = created.size() + m_waitingForRetry.size() + m_running.size();
    if (queued != 0) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(L"HttpClientImpl::InternalCancelAllRequests(): Discarding %1% queued requests!") %
                queued);
    }
    if (pending != 0) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(L"HttpClientImpl::InternalCancelAllRequests(): Discarding %1% pending requests!") %
                pending);
    }

    // Each cancellation comes back through RequestFinished, so the loops run over copies and no lock is held.
    // Queued requests go before running ones, so no ending request starts a queued one.
    const auto cancel = [](const RequestRef& weak) {
        if (std::shared_ptr<IHttpRequestImpl> request = weak.lock()) request->InternalCancel();
    };
    for (const auto& entry : created) cancel(entry.second);
    const RequestSet waiting = m_waitingForRetry;
    for (const auto& entry : waiting) cancel(entry.second);
    const RequestQueue queue = m_queue;
    for (const auto& entry : queue) cancel(entry.second);
    const RequestSet running = m_running;
    for (const auto& entry : running) cancel(entry.second);

    {
        // Only what was copied above: a request created meanwhile on another thread stays known.
        std::lock_guard<std::mutex> lock(m_createdMutex);
        for (const auto& entry : created) m_created.erase(entry.first);
    }
    m_queue.clear();
    m_running.clear();
    m_waitingForRetry.clear();
}

}  // namespace flhttp
