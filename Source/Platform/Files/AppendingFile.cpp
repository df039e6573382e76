#include "Platform/Files/AppendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "Platform/Files/DescriptorReserve.h"

namespace flplatform {

AppendingFile::Opened AppendingFile::Open(const std::string& path, uid_t owner) {
    Opened opened;
    DescriptorReserve::Hold();
    opened.descriptor = FileDescriptor(::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600));
    if (!opened.descriptor.IsOpen()) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        if (error == ELOOP) {
            opened.result = FileResult{FileStatus::SymbolicLink, 0};
        } else if (error == ENOENT || error == ENOTDIR) {
            opened.result = FileResult{FileStatus::Missing, 0};
        } else {
            opened.result = FileResult{FileStatus::Failed, error};
        }
        return opened;
    }
    struct stat info {};
    if (::fstat(opened.descriptor.Get(), &info) != 0) {
        opened.result = FileResult{FileStatus::Failed, errno};
    } else if (!S_ISREG(info.st_mode)) {
        opened.result = FileResult{FileStatus::NotRegularFile, 0};
    } else if (info.st_uid != owner) {
        opened.result = FileResult{FileStatus::WrongOwner, 0};
    }
    if (!opened.result.IsOk()) opened.descriptor = FileDescriptor();
    return opened;
}

}  // namespace flplatform
