#pragma once

// clang-format off
// Boost 1.74's awaitable uses std::exchange without including <utility> itself.
#include <utility>
// clang-format on

#include <array>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "Peers/HttpTestRequest.h"

namespace fltest::peers {

// Reads HTTP/1.1 requests from a stream (plain or TLS) for the test peers. Bytes read past the end of one
// request stay buffered for the next one on the same connection (pipelining, tunnel payload).
//
// Malformed or oversized input throws std::runtime_error; the peer then drops the connection.
class HttpMessageReader {
public:
    static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;

    // Reads the request line and headers into `request`. Returns false when the peer closed the connection
    // cleanly before sending any byte of a new request.
    template <class Stream>
    boost::asio::awaitable<bool> ReadHead(Stream& stream, HttpTestRequest& request);

    // Reads the body announced by the head (Content-Length or chunked) into `request.body`.
    template <class Stream>
    boost::asio::awaitable<void> ReadBody(Stream& stream, HttpTestRequest& request);

    // Bytes received but not consumed yet; taking them empties the buffer.
    std::string TakeBuffered();

    // Parses a complete head (without the blank line). Public for the peer's own tests.
    static void ParseHead(std::string_view head, HttpTestRequest& request);

private:
    // Reads more bytes into the buffer; returns false at end of stream.
    template <class Stream>
    boost::asio::awaitable<bool> Fill(Stream& stream);
    template <class Stream>
    boost::asio::awaitable<std::string> ReadLine(Stream& stream);
    template <class Stream>
    boost::asio::awaitable<std::string> ReadExactly(Stream& stream, std::size_t count);

    static std::size_t ParseChunkSize(const std::string& line);

    std::string m_buffer;
};

template <class Stream>
boost::asio::awaitable<bool> HttpMessageReader::Fill(Stream& stream) {
    std::array<char, 16 * 1024> chunk;
    try {
        const std::size_t n =
            co_await stream.async_read_some(boost::asio::buffer(chunk), boost::asio::use_awaitable);
        m_buffer.append(chunk.data(), n);
        co_return true;
    } catch (const boost::system::system_error& e) {
        if (e.code() == boost::asio::error::eof) {
            co_return false;
        }
        throw;
    }
}

template <class Stream>
boost::asio::awaitable<bool> HttpMessageReader::ReadHead(Stream& stream, HttpTestRequest& request) {
    std::size_t end = std::string::npos;
    for (;;) {
        end = m_buffer.find("\r\n\r\n");
        if (end != std::string::npos) {
            break;
        }
        if (m_buffer.size() > kMaxHeadBytes) {
            throw std::runtime_error("request head too long");
        }
        if (!co_await Fill(stream)) {
            if (m_buffer.empty()) {
                co_return false;
            }
            throw std::runtime_error("connection closed inside a request head");
        }
    }
    ParseHead(std::string_view(m_buffer).substr(0, end), request);
    m_buffer.erase(0, end + 4);
    co_return true;
}

template <class Stream>
boost::asio::awaitable<std::string> HttpMessageReader::ReadLine(Stream& stream) {
    for (;;) {
        const std::size_t end = m_buffer.find("\r\n");
        if (end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 2);
            co_return line;
        }
        if (m_buffer.size() > kMaxHeadBytes) {
            throw std::runtime_error("line too long");
        }
        if (!co_await Fill(stream)) {
            throw std::runtime_error("connection closed inside a request body");
        }
    }
}

template <class Stream>
boost::asio::awaitable<std::string> HttpMessageReader::ReadExactly(Stream& stream, std::size_t count) {
    while (m_buffer.size() < count) {
        if (!co_await Fill(stream)) {
            throw std::runtime_error("connection closed inside a request body");
        }
    }
    std::string data = m_buffer.substr(0, count);
    m_buffer.erase(0, count);
    co_return data;
}

template <class Stream>
boost::asio::awaitable<void> HttpMessageReader::ReadBody(Stream& stream, HttpTestRequest& request) {
    const auto encoding = request.Header("Transfer-Encoding");
    if (encoding && encoding->find("chunked") != std::string::npos) {
        for (;;) {
            const std::size_t size = ParseChunkSize(co_await ReadLine(stream));
            if (size == 0) {
                // Trailer lines up to the blank line.
                for (;;) {
                    const std::string trailer = co_await ReadLine(stream);
                    if (trailer.empty()) {
                        co_return;
                    }
                }
            }
            if (request.body.size() + size > kMaxBodyBytes) {
                throw std::runtime_error("request body too large");
            }
            request.body += co_await ReadExactly(stream, size);
            const std::string chunkEnd = co_await ReadLine(stream);
            if (!chunkEnd.empty()) {
                throw std::runtime_error("chunk not followed by CRLF");
            }
        }
    }
    const auto length = request.Header("Content-Length");
    if (!length) {
        co_return;
    }
    if (length->empty() || length->size() > 12 ||
        length->find_first_not_of("0123456789") != std::string::npos) {
        throw std::runtime_error("bad Content-Length");
    }
    const std::size_t count = static_cast<std::size_t>(std::stoull(*length));
    if (count > kMaxBodyBytes) {
        throw std::runtime_error("request body too large");
    }
    request.body = co_await ReadExactly(stream, count);
}

}  // namespace fltest::peers
