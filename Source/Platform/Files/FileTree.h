#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Files/FileStatus.h"

namespace flplatform {

// Plain file-system work on files and folder trees for the client base's file manager: status, listing,
// copying, renaming, removing and probing. Every failure carries the errno (also Missing, with ENOENT or
// ENOTDIR), so callers can show the system's own message.
class FileTree {
public:
    enum class Kind { Missing, RegularFile, Folder, Other };

    struct Entry {
        // Ok, Missing (nothing there, or a dangling symbolic link) or Failed.
        FileResult result{FileStatus::Missing, 0};
        Kind kind = Kind::Missing;
        std::uint64_t size = 0;
        // Last modification, in seconds since 1970.
        std::int64_t modified = 0;
    };
    // The status of what the path names, symbolic links followed.
    static Entry Stat(const std::string& path);

    // The path can be opened for reading (it is opened and closed again at once; a FIFO never blocks).
    static FileResult OpenForReading(const std::string& path);
    // The process may read and write the path (access with its real ids).
    static bool CanReadAndWrite(const std::string& path);

    struct Listing {
        // Ok, or the failure that stopped the listing: `names` then holds the entries read before it.
        FileResult result;
        // One level, in the order the file system answers, without "." and "..".
        std::vector<std::string> names;
    };
    static Listing List(const std::string& path);

    // Copies a regular file's content and mode to `to`. Without `overwrite` an existing `to` is EEXIST and
    // stays as it is.
    static FileResult CopyFile(const std::string& from, const std::string& to, bool overwrite);
    // Renames within one file system.
    static FileResult Rename(const std::string& from, const std::string& to);
    // Creates the folder and its missing parents (mode 0777 less the umask); Ok also when it existed.
    static FileResult CreateFolders(const std::string& path);

    struct Removal {
        FileResult result;
        // The entries removed (files, links and folders), also when a later one failed.
        std::uint64_t removed = 0;
    };
    // Removes the entry and, for a folder, everything below it. Symbolic links are removed, never
    // followed. A missing path removes nothing and is Ok.
    static Removal RemoveAll(const std::string& path);

    // Creates the file anew (never through an existing entry, also not a dangling symbolic link), writes
    // the content, closes and removes it again. Ok when all of it worked; on a failure after the creation
    // the file is removed too.
    static FileResult ProbeCreate(const std::string& path, const std::string& content);
};

}  // namespace flplatform
