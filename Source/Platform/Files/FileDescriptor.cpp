#include "Platform/Files/FileDescriptor.h"

#include <unistd.h>

#include <utility>

namespace flplatform {

FileDescriptor::~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool FileDescriptor::Close() noexcept {
    const int fd = std::exchange(m_fd, -1);
    // Linux releases the descriptor also when close fails, so it is never closed twice.
    return fd < 0 || ::close(fd) == 0;
}

}  // namespace flplatform
