#pragma once

#include <memory>

#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/TransferParameters.h"

namespace flhttp {

class CurlMultiShared;
class IHttpRequestImpl;

// What a request needs of its client besides the public client interface. Except GetTransferParameters
// (any thread), every operation runs on the client's strand.
class IHttpClientImpl : public IHttpClient {
public:
    ~IHttpClientImpl() override = default;

    // The multi handle shared by the client's requests (all but CONNECT ones), made on first use.
    virtual std::shared_ptr<CurlMultiShared> GetCurlMultiShared() = 0;
    // The request's start was accepted: it leaves the created requests and starts now or waits in the queue.
    virtual void Enqueue(const std::shared_ptr<IHttpRequestImpl>& request) = 0;
    // The request ended an attempt and waits for its retry delay: its slot is freed.
    virtual void RequestWaitsForRetry(const std::shared_ptr<IHttpRequestImpl>& request) = 0;
    // The request's retry delay ended: it is dispatched again, like a new one.
    virtual void RetryRequest(const std::shared_ptr<IHttpRequestImpl>& request) = 0;
    // The request reached a final state (or waits for a retry, or was never started and is being deleted):
    // it leaves every collection of the client; a freed slot goes to the next queued request.
    virtual void RequestFinished(const IHttpRequestImpl* request) = 0;
    // A copy of the transfer part of the client's record (any thread).
    virtual TransferParameters GetTransferParameters() = 0;
    virtual void InternalResumeAllRequestBodies() = 0;
    virtual void InternalCancelAllRequests() = 0;
};

}  // namespace flhttp
