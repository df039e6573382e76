#pragma once

#include <sys/types.h>

#include <string>

#include "Platform/Files/FileStatus.h"

namespace flplatform {

// Whether a file or folder may be trusted as it stands: the path itself is no symbolic link, names a
// regular file or a folder, belongs to the expected owner and cannot be written by its group or others.
class EntryTrust {
public:
    // Ok when all of the above holds; otherwise Missing, SymbolicLink, NotRegularFile (a FIFO, device or
    // socket), WrongOwner, OpenToOthers, or Failed with the errno.
    static FileResult Check(const std::string& path, uid_t owner);
};

}  // namespace flplatform
