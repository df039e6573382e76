#include "Platform/Files/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace flplatform {

FileResult LockFile::Open(const std::string& path, mode_t mode, FileDescriptor& descriptor) {
    descriptor = FileDescriptor();
    int fd = -1;
    do {
        // O_NONBLOCK: a FIFO planted at the path must not block the open; it is refused below.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) return {FileStatus::SymbolicLink, error};
        if (error == ENOENT) return {FileStatus::Missing, error};
        if (error == EISDIR) return {FileStatus::NotRegularFile, error};
        return {FileStatus::Failed, error};
    }
    FileDescriptor opened(fd);
    struct stat info {};
    if (::fstat(opened.Get(), &info) != 0) return {FileStatus::Failed, errno};
    if (!S_ISREG(info.st_mode)) return {FileStatus::NotRegularFile, 0};
    const int flags = ::fcntl(opened.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(opened.Get(), F_SETFL, flags & ~O_NONBLOCK);
    // Another user's lock file keeps the mode its creator gave it; the lock works all the same.
    if ((info.st_mode & 07777) != mode) (void)::fchmod(opened.Get(), mode);
    descriptor = std::move(opened);
    return {};
}

bool LockFile::TryLock(const FileDescriptor& descriptor) {
    if (!descriptor.IsOpen()) return false;
    int rc = 0;
    do {
        rc = ::flock(descriptor.Get(), LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

void LockFile::Unlock(const FileDescriptor& descriptor) {
    if (descriptor.IsOpen()) (void)::flock(descriptor.Get(), LOCK_UN);
}

FileResult LockFile::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return {};
    const int error = errno;
    return {error == ENOENT ? FileStatus::Missing : FileStatus::Failed, error};
}

int LockFile::ModeOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 07777);
}

}  // namespace flplatform
