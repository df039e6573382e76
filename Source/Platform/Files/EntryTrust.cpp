#include "Platform/Files/EntryTrust.h"

#include <sys/stat.h>

#include <cerrno>

namespace flplatform {

FileResult EntryTrust::Check(const std::string& path, uid_t owner) {
    if (path.empty()) return FileResult{FileStatus::Missing, 0};
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return FileResult{FileStatus::Missing, 0};
        return FileResult{FileStatus::Failed, error};
    }
    if (S_ISLNK(info.st_mode)) return FileResult{FileStatus::SymbolicLink, 0};
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return FileResult{FileStatus::NotRegularFile, 0};
    if (info.st_uid != owner) return FileResult{FileStatus::WrongOwner, 0};
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return FileResult{FileStatus::OpenToOthers, 0};
    return {};
}

}  // namespace flplatform
