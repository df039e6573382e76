#include "Platform/Sockets/UnixStreamSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "Platform/Sockets/LocalSocketAddress.h"

namespace flplatform {

std::unique_ptr<UnixStreamSocket> UnixStreamSocket::Connect(const std::string& path, std::error_code& error) {
    error.clear();
    const std::optional<sockaddr_un> address = LocalSocketAddress(path);
    if (!address) {
        error = std::make_error_code(std::errc::filename_too_long);
        return nullptr;
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        error = std::error_code(errno, std::generic_category());
        return nullptr;
    }
    auto socket = std::make_unique<UnixStreamSocket>(descriptor);
    int result = 0;
    do {
        result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        error = std::error_code(errno, std::generic_category());
        return nullptr;
    }
    return socket;
}

UnixStreamSocket::UnixStreamSocket(int descriptor) : m_descriptor(descriptor) {}

UnixStreamSocket::~UnixStreamSocket() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

std::optional<uint32_t> UnixStreamSocket::PeerUid() const {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(m_descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials)) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(credentials.uid);
}

bool UnixStreamSocket::SendAll(const void* data, std::size_t size, std::error_code& error) {
    error.clear();
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = ::send(m_descriptor, bytes, size, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool UnixStreamSocket::ReceiveExact(void* data, std::size_t size, std::error_code& error) {
    error.clear();
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t received = ::recv(m_descriptor, bytes, size, 0);
        if (received < 0) {
            if (errno == EINTR) continue;
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        if (received == 0) {
            error = std::make_error_code(std::errc::connection_aborted);
            return false;
        }
        bytes += received;
        size -= static_cast<std::size_t>(received);
    }
    return true;
}

bool UnixStreamSocket::SendFrame(const std::string& message, std::size_t maxSize, std::error_code& error) {
    if (message.size() > maxSize || message.size() > UINT32_MAX) {
        error = std::make_error_code(std::errc::message_size);
        return false;
    }
    const auto size = static_cast<uint32_t>(message.size());
    const std::array<unsigned char, 4> header{
        static_cast<unsigned char>(size & 0xFF), static_cast<unsigned char>((size >> 8) & 0xFF),
        static_cast<unsigned char>((size >> 16) & 0xFF), static_cast<unsigned char>((size >> 24) & 0xFF)};
    return SendAll(header.data(), header.size(), error) && SendAll(message.data(), message.size(), error);
}

std::optional<std::string> UnixStreamSocket::ReceiveFrame(std::size_t maxSize, std::error_code& error) {
    std::array<unsigned char, 4> header{};
    if (!ReceiveExact(header.data(), header.size(), error)) return std::nullopt;
    const uint32_t size = static_cast<uint32_t>(header[0]) | (static_cast<uint32_t>(header[1]) << 8) |
                          (static_cast<uint32_t>(header[2]) << 16) | (static_cast<uint32_t>(header[3]) << 24);
    if (size > maxSize) {
        error = std::make_error_code(std::errc::message_size);
        return std::nullopt;
    }
    std::string message(size, '\0');
    if (size != 0 && !ReceiveExact(message.data(), size, error)) return std::nullopt;
    return message;
}

void UnixStreamSocket::Shutdown() { ::shutdown(m_descriptor, SHUT_RDWR); }

}  // namespace flplatform
