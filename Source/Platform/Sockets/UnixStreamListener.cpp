#include "Platform/Sockets/UnixStreamListener.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "Platform/Sockets/LocalSocketAddress.h"

namespace flplatform {

std::unique_ptr<UnixStreamListener> UnixStreamListener::Listen(const std::string& path,
                                                               std::error_code& error) {
    error.clear();
    const std::optional<sockaddr_un> address = LocalSocketAddress(path);
    if (!address) {
        error = std::make_error_code(std::errc::filename_too_long);
        return nullptr;
    }

    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            error = std::make_error_code(std::errc::file_exists);
            return nullptr;
        }
        ::unlink(path.c_str());
    }

    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        error = std::error_code(errno, std::generic_category());
        return nullptr;
    }
    // The umask is process-wide, so the mode is narrowed right after bind instead; until then the folder
    // decides who can reach the file.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        error = std::error_code(errno, std::generic_category());
        ::close(descriptor);
        return nullptr;
    }
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(descriptor, 16) != 0) {
        error = std::error_code(errno, std::generic_category());
        ::close(descriptor);
        ::unlink(path.c_str());
        return nullptr;
    }
    return std::unique_ptr<UnixStreamListener>(new UnixStreamListener(descriptor, path));
}

UnixStreamListener::UnixStreamListener(int descriptor, std::string path)
    : m_descriptor(descriptor), m_path(std::move(path)) {}

UnixStreamListener::~UnixStreamListener() {
    ::close(m_descriptor);
    ::unlink(m_path.c_str());
}

std::unique_ptr<UnixStreamSocket> UnixStreamListener::Accept() {
    for (;;) {
        const int connection = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) return std::make_unique<UnixStreamSocket>(connection);
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return nullptr;
    }
}

void UnixStreamListener::Stop() { ::shutdown(m_descriptor, SHUT_RDWR); }

}  // namespace flplatform
