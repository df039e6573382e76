#pragma once

#include <boost/asio/buffer.hpp>
#include <functional>
#include <optional>

#include "Core/Http/Interface/Error.h"
#include "Core/Http/Interface/RequestReadResponse.h"

namespace flhttp {

// How a request reports. Each callback is optional (an empty one is not called) and runs on the client's
// strand.
struct RequestCallbacks {
    // Each chunk of the response body as it arrives.
    std::function<void(boost::asio::const_buffer)> data;
    // Once per transfer: the response headers are complete and either the first body chunk arrives or the
    // transfer ends successfully.
    std::function<void()> headersComplete;
    // Once when the request ends. No error: the transfer completed, whatever the HTTP status. When canRetry
    // is true the callback may set retry to ask for another attempt.
    std::function<void(bool canRetry, bool& retry, const std::optional<Error>& error)> finished;
    // Whenever libcurl reports progress with any non-zero counter.
    std::function<void()> progress;
};

// A streamed request body: fills the buffer and answers what it did.
using RequestReadCallback = std::function<RequestReadResponse(boost::asio::mutable_buffer)>;
// Rewinds the streamed body to its start; true on success.
using RequestRewindCallback = std::function<bool()>;

}  // namespace flhttp
