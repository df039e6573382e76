#include "Platform/Preferences/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Files/DescriptorReserve.h"

namespace flplatform {

FileLock::FileLock(const std::string& lockFilePath) {
    DescriptorReserve::Hold();
    const int fd = ::open(lockFilePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        DescriptorReserve::ReleaseIfExhausted(errno);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return;
    }
    m_descriptor = fd;
}

FileLock::~FileLock() {
    if (m_descriptor >= 0) {
        ::flock(m_descriptor, LOCK_UN);
        ::close(m_descriptor);
    }
}

}  // namespace flplatform
