#include "Platform/Files/AtomicFileWriter.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "Platform/Files/DescriptorReserve.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/Folders.h"

namespace flplatform {
namespace {

int WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

}  // namespace

AtomicFileWriter::Temporary AtomicFileWriter::WriteTemporary(const std::string& path,
                                                             std::string_view content, mode_t mode) {
    Temporary temporary;
    if (Folders::NameIn(path).empty()) {
        temporary.result = FileResult{FileStatus::NotRegularFile, 0};
        return temporary;
    }
    DescriptorReserve::Hold();
    const std::string pattern = path + ".tmp.XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    FileDescriptor fd(::mkostemp(buffer.data(), O_CLOEXEC));
    if (!fd.IsOpen()) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        temporary.result = FileResult{error == ENOENT ? FileStatus::Missing : FileStatus::Failed, error};
        return temporary;
    }
    const std::string name(buffer.data());
    int error = ::fchmod(fd.Get(), mode) == 0 ? 0 : errno;
    if (error == 0) error = WriteAll(fd.Get(), content);
    if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
    if (error == 0 && !fd.Close()) error = errno;
    if (error != 0) {
        ::unlink(name.c_str());
        temporary.result = FileResult{FileStatus::Failed, error};
        return temporary;
    }
    temporary.path = name;
    return temporary;
}

FileResult AtomicFileWriter::Commit(const std::string& temporary, const std::string& path) {
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return FileResult{FileStatus::Failed, error};
    }
    // The new content is in place; a failed flush of the folder only weakens what survives a crash.
    Folders::Sync(Folders::FolderOf(path));
    return {};
}

void AtomicFileWriter::Discard(const std::string& temporary) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
}

FileResult AtomicFileWriter::WriteNew(const std::string& path, std::string_view content, mode_t mode) {
    DescriptorReserve::Hold();
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd.IsOpen()) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        return FileResult{error == ENOENT ? FileStatus::Missing : FileStatus::Failed, error};
    }
    int error = WriteAll(fd.Get(), content);
    if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
    if (error == 0 && !fd.Close()) error = errno;
    if (error != 0) {
        ::unlink(path.c_str());
        return FileResult{FileStatus::Failed, error};
    }
    return {};
}

FileResult AtomicFileWriter::Write(const std::string& path, std::string_view content, mode_t mode) {
    const Temporary temporary = WriteTemporary(path, content, mode);
    if (!temporary.result.IsOk()) return temporary.result;
    return Commit(temporary.path, path);
}

}  // namespace flplatform
