#pragma once

#include <sys/types.h>

#include <string>

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/FileStatus.h"

namespace flplatform {

// The system calls of a process-lock file: a file whose advisory lock tells other processes that one
// instance runs. The file is opened without following a symbolic link and without truncating it, and its
// mode is set on the opened descriptor, so a link planted at the path never makes the program open, empty
// or open up another file.
class LockFile {
public:
    // Opens (creating when missing) the regular file at `path` for reading and writing, then sets its mode
    // bits to `mode` on the descriptor. SymbolicLink when a link stands at the path (its target is not
    // opened), NotRegularFile for a folder, FIFO or the like, Failed with the errno otherwise. A mode that
    // cannot be set (a file of another user) does not fail the open.
    static FileResult Open(const std::string& path, mode_t mode, FileDescriptor& descriptor);
    // Takes the exclusive advisory lock without waiting; false when another open file description holds
    // it or the call fails.
    static bool TryLock(const FileDescriptor& descriptor);
    // Releases the advisory lock.
    static void Unlock(const FileDescriptor& descriptor);
    // Removes the entry at the path (a link itself, never its target); Missing when there is none.
    static FileResult Remove(const std::string& path);
    // The mode bits (07777) of the entry itself; -1 when it cannot be read.
    static int ModeOf(const std::string& path);
};

}  // namespace flplatform
