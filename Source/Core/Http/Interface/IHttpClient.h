#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Http/Interface/IHttpRequest.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Core/Http/Interface/TransferParameters.h"

namespace flasyncwrapper {
class AsioStrand;
}

namespace flhttp {

// An asynchronous HTTP client with its own parameter record, request queue and limit of parallel requests.
// The client and all its requests work on one strand. The parameter operations and CreateRequest may be
// called from any thread.
class IHttpClient {
public:
    enum class Change : uint32_t {
        RequestQueued = 0,    // a request had to wait for a free slot
        RequestDequeued = 1,  // a waiting request left the queue
    };

    // A new client on a new strand of the I/O context, with a copy of the parameters. Defined by the client
    // implementation's library.
    static std::shared_ptr<IHttpClient> Create(boost::asio::io_context& ioContext,
                                               const RequestParameters& parameters);
    // The same on an existing strand.
    static std::shared_ptr<IHttpClient> Create(const std::shared_ptr<flasyncwrapper::AsioStrand>& strand,
                                               const RequestParameters& parameters);

    virtual ~IHttpClient() = default;

    // Replaces the whole record.
    virtual void SetParameters(const RequestParameters& parameters) = 0;
    // A copy of the record.
    virtual RequestParameters GetParameters() = 0;
    virtual void SetProxy(const std::optional<flhelper::ProxyOptions>& proxy) = 0;
    virtual void SetTimeout(const boost::posix_time::time_duration& timeout) = 0;
    virtual flstd::SignalConnection ConnectChange(std::function<void(Change)> callback) = 0;
    // A new request in state Inactive; with transfer parameters it uses those instead of the client's.
    virtual std::shared_ptr<IHttpRequest> CreateRequest(
        const std::optional<TransferParameters>& transferParameters) = 0;
    // Resumes the paused body of every running request.
    virtual void ResumeAllRequestBodies() = 0;
    // Cancels every request of the client.
    virtual void CancelAllRequests() = 0;
};

}  // namespace flhttp
