#include "Core/Http/Interface/HttpRequestData.h"

#include <boost/asio/buffer.hpp>
#include <utility>

namespace flhttp {

HttpRequestData::HttpRequestData(HttpMethod method, std::string url, HttpHeaders headers)
    : m_method(method), m_url(std::move(url)), m_headers(std::move(headers)) {}

HttpRequestData::HttpRequestData(HttpMethod method, std::string url, HttpHeaders headers, const void* data,
                                 std::size_t size)
    : HttpRequestData(method, std::move(url), std::move(headers)) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    OwnedBody& owned = m_body.emplace<OwnedBody>(bytes, bytes + (bytes != nullptr ? size : 0));
    m_bodyPointer = owned.data();
    m_bodyLength = owned.size();
}

HttpRequestData::HttpRequestData(HttpMethod method, std::string url, HttpHeaders headers,
                                 SharedStreamBody streamBuffer)
    : HttpRequestData(method, std::move(url), std::move(headers)) {
    if (streamBuffer) {
        // The readable bytes of a streambuf form one contiguous block; the request keeps the buffer alive
        // and nobody else may change it while the transfer runs.
        const auto readable = streamBuffer->data();
        m_bodyPointer = static_cast<const uint8_t*>(readable.data());
        m_bodyLength = readable.size();
    }
    m_body = std::move(streamBuffer);
}

HttpRequestData::HttpRequestData(HttpMethod method, std::string url, HttpHeaders headers,
                                 StreamedBody streamed)
    : HttpRequestData(method, std::move(url), std::move(headers)) {
    m_body = streamed;
    m_bodyLength = streamed.length;
}

}  // namespace flhttp
