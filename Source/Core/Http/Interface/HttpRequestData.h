#pragma once

#include <boost/asio/streambuf.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Core/Http/Interface/HttpHeaders.h"
#include "Core/Http/Interface/HttpMethod.h"

namespace flhttp {

// The description of one request, fixed when the request is started: method, URL, headers and body.
class HttpRequestData {
public:
    // A body read through the request's read callback, with its declared length.
    struct StreamedBody {
        uint64_t length = 0;
    };
    using NoBody = std::monostate;
    using OwnedBody = std::vector<uint8_t>;
    using SharedStreamBody = std::shared_ptr<boost::asio::streambuf>;
    using Body = std::variant<NoBody, OwnedBody, SharedStreamBody, StreamedBody>;

    // Without a body.
    HttpRequestData(HttpMethod method, std::string url, HttpHeaders headers);
    // An owned copy of size bytes at data (data may be null when size is 0).
    HttpRequestData(HttpMethod method, std::string url, HttpHeaders headers, const void* data,
                    std::size_t size);
    // The readable bytes of the stream buffer at this moment form the body; the buffer is kept alive. A null
    // buffer gives an empty body.
    HttpRequestData(HttpMethod method, std::string url, HttpHeaders headers, SharedStreamBody streamBuffer);
    // A streamed body of the declared length.
    HttpRequestData(HttpMethod method, std::string url, HttpHeaders headers, StreamedBody streamed);

    HttpRequestData(const HttpRequestData&) = delete;
    HttpRequestData& operator=(const HttpRequestData&) = delete;
    HttpRequestData(HttpRequestData&&) = default;
    HttpRequestData& operator=(HttpRequestData&&) = default;

    HttpMethod Method() const { return m_method; }
    // UTF-8; for Connect the host, a colon and the decimal port.
    const std::string& Url() const { return m_url; }
    const HttpHeaders& Headers() const { return m_headers; }
    const Body& GetBody() const { return m_body; }

    bool HasBody() const { return !std::holds_alternative<NoBody>(m_body); }
    bool IsStreamed() const { return std::holds_alternative<StreamedBody>(m_body); }
    // The bytes handed to the transfer: null for no body or a streamed one.
    const uint8_t* BodyPointer() const { return m_bodyPointer; }
    // The length handed to the transfer: the bytes' count, or the declared length of a streamed body.
    uint64_t BodyLength() const { return m_bodyLength; }

private:
    HttpMethod m_method;
    std::string m_url;
    HttpHeaders m_headers;
    Body m_body;
    const uint8_t* m_bodyPointer = nullptr;
    uint64_t m_bodyLength = 0;
};

}  // namespace flhttp
