#pragma once

#include <string>

namespace flplatform {

// What a checked file operation found. Every operation of this folder answers one of these, with the
// errno of the failed system call where one failed.
enum class FileStatus {
    Ok,
    Missing,             // no such file, or a folder on the way is missing
    SymbolicLink,        // a symbolic link stands where the file should be
    NotRegularFile,      // a folder, FIFO, device or socket where a file should be
    NotFolder,           // something other than a folder where a folder should be
    WrongOwner,          // not owned by the owner it must have
    OpenToOthers,        // its group or others may write it
    FolderWrongOwner,    // the folder holding the file is not owned by the owner it must have
    FolderOpenToOthers,  // the folder holding the file may be written by its group or others
    TooLarge,            // larger than the caller's limit; nothing was read
    Failed,              // a system call failed; the errno tells why (EIO, EACCES, EMFILE, ...)
};

// The outcome of an operation: the status and, for Failed, the errno.
struct FileResult {
    FileStatus status = FileStatus::Ok;
    int error = 0;

    bool IsOk() const noexcept { return status == FileStatus::Ok; }
    // A short English text for logs: "owned by another user", "cannot be read: Input/output error", ...
    std::string Describe() const;
};

// A short English text for the status alone (no errno).
const char* DescribeFileStatus(FileStatus status) noexcept;

}  // namespace flplatform
