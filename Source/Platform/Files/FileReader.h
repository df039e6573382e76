#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "Platform/Files/FileStatus.h"

namespace flplatform {

struct FileReadOptions {
    // Largest file that is read; a larger one is TooLarge and nothing is read.
    size_t maxSize = 0;
    // When set, the file must be a regular file owned by this user that group and others cannot write,
    // in a folder owned by this user that group and others cannot write. Root (0) in production; tests
    // pass their own uid.
    std::optional<uid_t> trustedOwner;
    // Read a file that fails the owner checks anyway and only report the verdict in FileReadResult::trust
    // (for files whose ordinary content is used while their trusted content is not).
    bool readUntrusted = false;
    // Read through a symbolic link in place of the file. A file reached through a link is never trusted.
    bool followSymbolicLink = false;
};

struct FileReadResult {
    // Ok: `content` holds the whole file. Otherwise content is empty: Missing, SymbolicLink,
    // NotRegularFile, TooLarge, a failed owner check (unless readUntrusted), or Failed with `error`.
    FileStatus status = FileStatus::Failed;
    int error = 0;
    // With a trusted owner: Ok when the file and its folder passed the checks, else the first failed
    // check (SymbolicLink, WrongOwner, OpenToOthers, FolderWrongOwner, FolderOpenToOthers). Without one:
    // Ok.
    FileStatus trust = FileStatus::Ok;
    // Owner and mode bits of the opened file, for logs; 0 when nothing was opened.
    uid_t owner = 0;
    mode_t mode = 0;
    std::string content;

    FileResult Result() const { return FileResult{status, error}; }
};

// Reads whole files that come from outside the process, bounded and checked on the opened descriptor:
// the folder is opened first and the file is opened in it (O_NOFOLLOW, O_CLOEXEC, O_NONBLOCK so a FIFO
// never blocks), and every check reads fstat of what was opened, so neither can be swapped between the
// check and the read.
class FileReader {
public:
    static FileReadResult Read(const std::string& path, const FileReadOptions& options);

    // Tests only: before each read the function is asked with the path; a non-zero answer makes the read
    // fail with that errno after the file was opened, as a failing disk (EIO) or a full descriptor table
    // (EMFILE) would. An empty function restores ordinary reads.
    using FaultFunction = std::function<int(const std::string& path)>;
    static void SetFaultForTests(FaultFunction fault);
};

}  // namespace flplatform
