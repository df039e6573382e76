#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Http/Interface/HttpHeaders.h"
#include "Core/Http/Interface/HttpRequestStatus.h"
#include "Core/Http/Interface/RequestCallbacks.h"

namespace flhttp {

// One request of a client. Each start operation builds the request's description and callbacks, posts the
// start to the client's strand and returns at once; a request is started once. Getters may be called from
// any thread; callbacks run on the client's strand.
class IHttpRequest {
public:
    // Uploaded and downloaded byte counts, known once the transfer ended.
    struct TransferSizes {
        uint64_t uploaded = 0;
        uint64_t downloaded = 0;
    };

    virtual ~IHttpRequest() = default;

    virtual void Get(const std::string& url, const RequestCallbacks& callbacks,
                     const HttpHeaders& headers) = 0;
    virtual void Delete(const std::string& url, const RequestCallbacks& callbacks,
                        const HttpHeaders& headers) = 0;
    // Streamed body of the declared length, read through readCallback; rewindCallback restarts it.
    virtual void Post(const std::string& url, const RequestCallbacks& callbacks, uint64_t bodyLength,
                      const RequestReadCallback& readCallback, const RequestRewindCallback& rewindCallback,
                      const HttpHeaders& headers) = 0;
    // The bytes are copied.
    virtual void Post(const std::string& url, const RequestCallbacks& callbacks, const void* data,
                      std::size_t size, const HttpHeaders& headers) = 0;
    // The readable bytes of the stream buffer at the moment of the call; the buffer is kept alive.
    virtual void Post(const std::string& url, const RequestCallbacks& callbacks,
                      const std::shared_ptr<boost::asio::streambuf>& streamBuffer,
                      const HttpHeaders& headers) = 0;
    virtual void Put(const std::string& url, const RequestCallbacks& callbacks, uint64_t bodyLength,
                     const RequestReadCallback& readCallback, const RequestRewindCallback& rewindCallback,
                     const HttpHeaders& headers) = 0;
    virtual void Put(const std::string& url, const RequestCallbacks& callbacks, const void* data,
                     std::size_t size, const HttpHeaders& headers) = 0;
    virtual void Put(const std::string& url, const RequestCallbacks& callbacks,
                     const std::shared_ptr<boost::asio::streambuf>& streamBuffer,
                     const HttpHeaders& headers) = 0;
    // A tunnel through the client's proxy to host:port (host in UTF-8).
    virtual void Connect(const std::string& host, uint16_t port, const RequestCallbacks& callbacks,
                         const HttpHeaders& headers) = 0;

    // Moves out the socket of a finished Connect request, if any.
    virtual std::optional<boost::asio::ip::tcp::socket> TakeConnectSocket() = 0;
    // The response headers received so far.
    virtual HttpHeaders GetResponseHeaders() = 0;
    // Every value of the header name, in order (name compared case-insensitively).
    virtual std::vector<std::string> GetResponseHeader(const std::string& name) = 0;
    // The HTTP status of the last response (for Connect the proxy's answer); 0 until known.
    virtual int GetResponseCode() = 0;
    virtual HttpRequestStatus GetStatus() = 0;
    // Posts the cancellation to the strand.
    virtual void Cancel() = 0;
    // Blocks until the request is final (1) or the time-out passed (2); not-a-date-time waits without limit.
    // Must not be called on the client's strand.
    virtual int Wait(const boost::posix_time::time_duration& timeout) = 0;
    // Posts the resumption of a paused streamed body to the strand.
    virtual void ResumeRequestBody() = 0;
    virtual TransferSizes GetTransferSizes() = 0;
};

}  // namespace flhttp
