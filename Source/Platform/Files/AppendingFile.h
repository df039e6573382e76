#pragma once

#include <sys/types.h>

#include <string>

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/FileStatus.h"

namespace flplatform {

// Opens a log-like file that the program only appends to.
class AppendingFile {
public:
    struct Opened {
        FileResult result;
        FileDescriptor descriptor;  // open for appending when result is Ok
    };

    // Opens the file for appending, creating it with mode 0600 when missing; never through a symbolic
    // link. An existing file must be a regular file of `owner`.
    static Opened Open(const std::string& path, uid_t owner);
};

}  // namespace flplatform
