#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Files/FileStatus.h"

namespace flplatform {

// Folder operations with the owner and mode checks a folder must pass before the program keeps its files
// there.
class Folders {
public:
    // The folder part of a path: "a/b" for "a/b/c", "/" for "/c", "." for "c". Trailing slashes of the
    // path are ignored.
    static std::string FolderOf(const std::string& path);
    // The last component of a path: "c" for "a/b/c" and "a/b/c/"; empty for "/" and "".
    static std::string NameIn(const std::string& path);

    // Checks an existing folder (a symbolic link to a folder counts as that folder): it must be a folder,
    // owned by `owner`, and its group and others must not be able to write it. Missing when it does not
    // exist.
    static FileResult Check(const std::string& path, uid_t owner);

    // Creates the folder and its missing parents, each with mode 0700, then checks the folder as Check
    // does, so a folder that existed already is used only when it belongs to `owner` and is closed to group
    // and others. Parents that existed already are not checked.
    static FileResult EnsurePrivate(const std::string& path, uid_t owner);

    // Flushes the folder's entries to the disk, so a rename or a new file in it survives a crash.
    static FileResult Sync(const std::string& path);

    // Creates a new, empty folder "<parent>/<prefix>XXXXXX" (a free random name) with mode 0700 and
    // returns its path; empty when it could not be created.
    static std::string MakeFresh(const std::string& parent, const std::string& prefix);

    // The status change time of an entry itself (a link is not followed; a rename sets it), in nanoseconds
    // since 1970; nothing when the entry cannot be read.
    static std::optional<std::int64_t> ChangeTime(const std::string& path);
};

}  // namespace flplatform
