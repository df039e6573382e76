#include "Platform/Logging/FLLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "Platform/Files/Folders.h"
#include "Platform/System/Paths.h"

namespace flplatform {
namespace {

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Copies the whole of one open file into another.
bool CopyContent(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        if (!WriteAll(to, buffer, static_cast<size_t>(got))) return false;
    }
}

}  // namespace

FLLogFile::FLLogFile(std::string path) : m_path(std::move(path)) {}

FLLogFile::~FLLogFile() { close(); }

bool FLLogFile::openLocked() {
    if (m_fd >= 0) return true;
    if (m_path.empty()) return false;
    const std::string directory = std::filesystem::path(m_path).parent_path().string();
    // The log folder is the program's own: one that exists already is used only when it belongs to the
    // user and is closed to group and others (there is nowhere to log the refusal).
    if (!directory.empty() && !Folders::EnsurePrivate(directory, ::geteuid()).IsOk()) return false;
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return m_fd >= 0;
}

bool FLLogFile::append(const std::string& bytes) {
    std::lock_guard lock(m_mutex);
    if (!openLocked()) return false;
    return WriteAll(m_fd, bytes.data(), bytes.size());
}

bool FLLogFile::flush() {
    std::lock_guard lock(m_mutex);
    return m_fd < 0 || ::fdatasync(m_fd) == 0;
}

bool FLLogFile::copyTo(const std::string& targetPath) {
    // Held while copying so that the copy ends at a record boundary.
    std::lock_guard lock(m_mutex);
    const int source = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    const std::string directory = std::filesystem::path(targetPath).parent_path().string();
    if (!directory.empty() && !Paths::CreatePrivateDirectories(directory)) {
        ::close(source);
        return false;
    }
    const int target = ::open(targetPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (target < 0) {
        ::close(source);
        return false;
    }
    bool copied = CopyContent(source, target);
    ::close(source);
    if (::close(target) != 0) copied = false;
    if (!copied) ::unlink(targetPath.c_str());
    return copied;
}

void FLLogFile::close() {
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace flplatform
