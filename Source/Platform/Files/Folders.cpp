#include "Platform/Files/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "Platform/Files/DescriptorReserve.h"
#include "Platform/Files/FileDescriptor.h"

namespace flplatform {
namespace {

std::string WithoutTrailingSlashes(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    return trimmed;
}

FileResult Failure(FileStatus status, int error = 0) { return FileResult{status, error}; }

}  // namespace

std::string Folders::FolderOf(const std::string& path) {
    const std::string trimmed = WithoutTrailingSlashes(path);
    const size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return ".";
    size_t end = slash;
    while (end > 0 && trimmed[end - 1] == '/') --end;  // "a//b" is "a"
    return end == 0 ? "/" : trimmed.substr(0, end);
}

std::string Folders::NameIn(const std::string& path) {
    const std::string trimmed = WithoutTrailingSlashes(path);
    if (trimmed == "/") return {};
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

FileResult Folders::Check(const std::string& path, uid_t owner) {
    if (path.empty()) return Failure(FileStatus::Missing);
    // O_PATH needs no read right on the folder; fstat works on it.
    DescriptorReserve::Hold();
    FileDescriptor fd(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!fd.IsOpen()) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        if (error == ENOENT) return Failure(FileStatus::Missing);
        if (error == ENOTDIR) return Failure(FileStatus::NotFolder);
        return Failure(FileStatus::Failed, error);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Failure(FileStatus::Failed, errno);
    if (!S_ISDIR(info.st_mode)) return Failure(FileStatus::NotFolder);
    if (info.st_uid != owner) return Failure(FileStatus::WrongOwner);
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return Failure(FileStatus::OpenToOthers);
    return {};
}

FileResult Folders::EnsurePrivate(const std::string& path, uid_t owner) {
    if (path.empty()) return Failure(FileStatus::Missing);
    int lastError = 0;
    size_t position = 0;
    while (position <= path.size()) {
        const size_t slash = path.find('/', position);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string current = path.substr(0, end);
        position = end + 1;
        if (!current.empty() && ::mkdir(current.c_str(), 0700) != 0) {
            const int error = errno;
            lastError = error;
            // EEXIST: there already (checked below when it is the folder itself). A parent the process
            // cannot create but that exists (EACCES on "/home") is fine; a real failure shows in the check.
            if (error != EEXIST && error != EACCES && error != EPERM && error != EROFS) {
                if (error == ENOTDIR) return Failure(FileStatus::NotFolder);
                return Failure(FileStatus::Failed, error);
            }
        }
        if (slash == std::string::npos) break;
    }
    const FileResult result = Check(path, owner);
    if (result.status == FileStatus::Missing)
        return Failure(FileStatus::Failed, lastError ? lastError : ENOENT);
    return result;
}

FileResult Folders::Sync(const std::string& path) {
    DescriptorReserve::Hold();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        return Failure(FileStatus::Failed, error);
    }
    if (::fsync(fd.Get()) != 0) return Failure(FileStatus::Failed, errno);
    return {};
}

std::string Folders::MakeFresh(const std::string& parent, const std::string& prefix) {
    const std::string pattern = (parent.empty() ? std::string(".") : parent) + "/" + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) return {};
    return std::string(buffer.data());
}

std::optional<std::int64_t> Folders::ChangeTime(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
}

}  // namespace flplatform
