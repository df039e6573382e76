#pragma once

#include <boost/asio/buffer.hpp>
#include <boost/asio/streambuf.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Core/Helper/Std/ByteArrayTuple.h"

namespace flhttp {

// A growing in-memory sink for a response body. Its receive callback may be handed to a request; the
// buffer may be read from any thread while data arrives on the client's strand.
class HttpResponseBuffer : public std::enable_shared_from_this<HttpResponseBuffer> {
public:
    // A buffer without maximum size.
    static std::shared_ptr<HttpResponseBuffer> Create();

    HttpResponseBuffer(const HttpResponseBuffer&) = delete;
    HttpResponseBuffer& operator=(const HttpResponseBuffer&) = delete;

    // A data callback for RequestCallbacks that appends each chunk. It holds the buffer only weakly: chunks
    // arriving after the buffer was released are dropped.
    std::function<void(boost::asio::const_buffer)> GetResponseReceiveCallback();

    // Copies of the bytes buffered so far.
    std::string GetResponseAsString();
    flstd::ByteArrayTuple GetResponseAsByteArray();

    // Hands out the buffered bytes and starts over with an empty buffer and a clear truncated flag.
    std::shared_ptr<boost::asio::streambuf> TakeResponse();
    // Drops the buffered bytes and clears the truncated flag.
    void Reset();
    // Whether bytes were dropped because the maximum size was reached.
    bool IsTruncated();

private:
    // Tests reach the size-limited form through this class; production code has only Create.
    friend class HttpResponseBufferTestAccess;

    explicit HttpResponseBuffer(std::size_t maxSize);

    void Append(boost::asio::const_buffer chunk);

    std::mutex m_mutex;
    std::shared_ptr<boost::asio::streambuf> m_buffer;
    bool m_truncated = false;
    const std::size_t m_maxSize;
};

}  // namespace flhttp
