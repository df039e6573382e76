#include "Platform/Files/EntryActions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Files/Folders.h"

namespace flplatform {

FileResult EntryActions::CopyOwnerFromParent(const std::string& path) {
    struct stat parent {};
    if (::stat(Folders::FolderOf(path).c_str(), &parent) != 0) {
        return {errno == ENOENT ? FileStatus::Missing : FileStatus::Failed, errno};
    }
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return {errno == ENOENT ? FileStatus::Missing : FileStatus::Failed, errno};
    if (entry.st_uid == parent.st_uid && entry.st_gid == parent.st_gid) return {};
    if (::fchownat(AT_FDCWD, path.c_str(), parent.st_uid, parent.st_gid, AT_SYMLINK_NOFOLLOW) != 0) {
        return {FileStatus::Failed, errno};
    }
    return {};
}

FileResult EntryActions::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return {};
    const int error = errno;
    if (error == ENOENT) return {FileStatus::Missing, error};
    if (error == EISDIR) return {FileStatus::NotRegularFile, error};
    return {FileStatus::Failed, error};
}

}  // namespace flplatform
