#include "Platform/Preferences/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace flplatform::PrivateFiles {
namespace {

// Closes the descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const noexcept { return m_fd; }
    // Closes now; false when the close reports an error (a late write error surfaces here).
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void SyncDirectory(const std::string& directory) {
    Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

// A new private temporary file beside `path` holding the content, flushed to the disk. Its path, or empty
// on failure (nothing is left behind then).
std::string WriteTemporaryBeside(const std::string& path, const std::string& content) {
    std::string pattern = path + ".tmp.XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    Descriptor fd(::mkostemp(buffer.data(), O_CLOEXEC));
    if (fd.Get() < 0) return {};
    const std::string temporary(buffer.data());
    const bool ok =
        ::fchmod(fd.Get(), 0600) == 0 && WriteAll(fd.Get(), content) && ::fsync(fd.Get()) == 0 && fd.Close();
    if (!ok) {
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

}  // namespace

ReadResult ReadFile(const std::string& path, size_t maxSize, std::string& content) {
    content.clear();
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReadResult::Failed;
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxSize) return ReadResult::TooLarge;
    // Read until the end rather than trusting the size: the file may have grown meanwhile.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof(buffer));
        if (got < 0) {
            if (errno == EINTR) continue;
            content.clear();
            return ReadResult::Failed;
        }
        if (got == 0) break;
        if (content.size() + static_cast<size_t>(got) > maxSize) {
            content.clear();
            return ReadResult::TooLarge;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    return ReadResult::Ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
    const std::string temporary = WriteTemporaryBeside(path, content);
    if (temporary.empty()) return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(DirectoryOf(path));
    return true;
}

CreateResult CreateFileExclusively(const std::string& path, const std::string& content) {
    if (Exists(path)) return CreateResult::Exists;
    const std::string temporary = WriteTemporaryBeside(path, content);
    if (temporary.empty()) return CreateResult::Failed;
    // link() never replaces an existing name: of two racing processes exactly one gets the name.
    const int rc = ::link(temporary.c_str(), path.c_str());
    const int error = errno;
    ::unlink(temporary.c_str());
    if (rc != 0) return error == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    SyncDirectory(DirectoryOf(path));
    return CreateResult::Created;
}

std::string RenameAside(const std::string& path, const std::string& suffix) {
    for (int n = 0; n < 1000; ++n) {
        std::string target = path + suffix;
        if (n > 0) target += "." + std::to_string(n);
        if (Exists(target)) continue;
        // Another process may take the name between the test and the rename; link() refuses to replace it.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            SyncDirectory(DirectoryOf(path));
            return target;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: a plain rename, after the test above.
        if (::rename(path.c_str(), target.c_str()) == 0) {
            SyncDirectory(DirectoryOf(path));
            return target;
        }
        return {};
    }
    return {};
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace flplatform::PrivateFiles
