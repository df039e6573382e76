#include "Platform/Files/FileTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Platform/Files/DescriptorReserve.h"
#include "Platform/Files/FileDescriptor.h"

namespace flplatform {
namespace {

FileResult Ok() { return FileResult{FileStatus::Ok, 0}; }

FileResult FromErrno(int error) {
    const bool missing = error == ENOENT || error == ENOTDIR;
    return FileResult{missing ? FileStatus::Missing : FileStatus::Failed, error};
}

FileResult FromErrorCode(const std::error_code& error) { return error ? FromErrno(error.value()) : Ok(); }

int WriteAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(written);
    }
    return 0;
}

// Closes the folder stream when the listing ends.
struct FolderStream {
    DIR* dir = nullptr;
    ~FolderStream() {
        if (dir != nullptr) ::closedir(dir);
    }
};

FileResult RemoveTree(const std::string& path, std::uint64_t& removed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        const int error = errno;
        return error == ENOENT ? Ok() : FromErrno(error);
    }
    if (S_ISDIR(info.st_mode)) {
        const FileTree::Listing listing = FileTree::List(path);
        if (!listing.result.IsOk()) return listing.result;
        for (const std::string& name : listing.names) {
            const FileResult result = RemoveTree(path + "/" + name, removed);
            if (!result.IsOk()) return result;
        }
        if (::rmdir(path.c_str()) != 0) return FromErrno(errno);
    } else if (::unlink(path.c_str()) != 0) {
        return FromErrno(errno);
    }
    ++removed;
    return Ok();
}

}  // namespace

FileTree::Entry FileTree::Stat(const std::string& path) {
    Entry entry;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        entry.result = FromErrno(errno);
        return entry;
    }
    entry.result = Ok();
    entry.kind = S_ISREG(info.st_mode)   ? Kind::RegularFile
                 : S_ISDIR(info.st_mode) ? Kind::Folder
                                         : Kind::Other;
    entry.size = static_cast<std::uint64_t>(info.st_size);
    entry.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    return entry;
}

FileResult FileTree::OpenForReading(const std::string& path) {
    DescriptorReserve::Hold();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsOpen()) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        return FromErrno(error);
    }
    return Ok();
}

bool FileTree::CanReadAndWrite(const std::string& path) { return ::access(path.c_str(), R_OK | W_OK) == 0; }

FileTree::Listing FileTree::List(const std::string& path) {
    Listing listing;
    DescriptorReserve::Hold();
    FolderStream stream{::opendir(path.c_str())};
    if (stream.dir == nullptr) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        listing.result = FromErrno(error);
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(stream.dir);
        if (entry == nullptr) {
            if (errno != 0) listing.result = FileResult{FileStatus::Failed, errno};
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        listing.names.push_back(name);
    }
    return listing;
}

FileResult FileTree::CopyFile(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code error;
    const auto options =
        overwrite ? std::filesystem::copy_options::overwrite_existing : std::filesystem::copy_options::none;
    std::filesystem::copy_file(from, to, options, error);
    return FromErrorCode(error);
}

FileResult FileTree::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? Ok() : FromErrno(errno);
}

FileResult FileTree::CreateFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return FromErrorCode(error);
}

FileTree::Removal FileTree::RemoveAll(const std::string& path) {
    Removal removal;
    removal.result = RemoveTree(path, removal.removed);
    return removal;
}

FileResult FileTree::ProbeCreate(const std::string& path, const std::string& content) {
    DescriptorReserve::Hold();
    // O_EXCL refuses every existing entry, a dangling symbolic link included, so the probe never creates or
    // truncates anything but a file of its own.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.IsOpen()) {
        const int error = errno;
        DescriptorReserve::ReleaseIfExhausted(error);
        return FromErrno(error);
    }
    int error = WriteAll(fd.Get(), content);
    if (!fd.Close() && error == 0) error = errno;
    if (::unlink(path.c_str()) != 0 && error == 0) error = errno;
    return error == 0 ? Ok() : FileResult{FileStatus::Failed, error};
}

}  // namespace flplatform
