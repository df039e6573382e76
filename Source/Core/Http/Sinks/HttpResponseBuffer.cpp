#include "Core/Http/Sinks/HttpResponseBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Core/Http/Sinks/CreateSharedStreambuf.h"

namespace flhttp {

std::shared_ptr<HttpResponseBuffer> HttpResponseBuffer::Create() {
    return std::shared_ptr<HttpResponseBuffer>(
        new HttpResponseBuffer(std::numeric_limits<std::size_t>::max()));
}

HttpResponseBuffer::HttpResponseBuffer(std::size_t maxSize)
    : m_buffer(CreateSharedStreambuf()), m_maxSize(maxSize) {}

std::function<void(boost::asio::const_buffer)> HttpResponseBuffer::GetResponseReceiveCallback() {
    std::weak_ptr<HttpResponseBuffer> weak = shared_from_this();
    return [weak](boost::asio::const_buffer chunk) {
        if (const auto self = weak.lock()) self->Append(chunk);
    };
}

void HttpResponseBuffer::Append(boost::asio::const_buffer chunk) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_truncated) return;
    const std::size_t room = m_maxSize - std::min(m_maxSize, m_buffer->size());
    std::size_t length = chunk.size();
    if (length > room) {
        m_truncated = true;
        length = room;
    }
    if (length == 0) return;
    const boost::asio::mutable_buffer target = m_buffer->prepare(length);
    std::memcpy(target.data(), chunk.data(), length);
    m_buffer->commit(length);
}

std::string HttpResponseBuffer::GetResponseAsString() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string copy(m_buffer->size(), '\0');
    boost::asio::buffer_copy(boost::asio::buffer(copy), m_buffer->data());
    return copy;
}

flstd::ByteArrayTuple HttpResponseBuffer::GetResponseAsByteArray() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::size_t size = m_buffer->size();
    std::shared_ptr<uint8_t[]> bytes(new uint8_t[size == 0 ? 1 : size]);
    boost::asio::buffer_copy(boost::asio::buffer(bytes.get(), size), m_buffer->data());
    return {size, bytes};
}

std::shared_ptr<boost::asio::streambuf> HttpResponseBuffer::TakeResponse() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::shared_ptr<boost::asio::streambuf> taken = std::move(m_buffer);
    m_buffer = CreateSharedStreambuf();
    m_truncated = false;
    return taken;
}

void HttpResponseBuffer::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buffer = CreateSharedStreambuf();
    m_truncated = false;
}

bool HttpResponseBuffer::IsTruncated() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_truncated;
}

}  // namespace flhttp
