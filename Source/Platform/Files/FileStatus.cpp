#include "Platform/Files/FileStatus.h"

#include <cstring>

namespace flplatform {

const char* DescribeFileStatus(FileStatus status) noexcept {
    switch (status) {
        case FileStatus::Ok:
            return "ok";
        case FileStatus::Missing:
            return "missing";
        case FileStatus::SymbolicLink:
            return "a symbolic link";
        case FileStatus::NotRegularFile:
            return "not a regular file";
        case FileStatus::NotFolder:
            return "not a folder";
        case FileStatus::WrongOwner:
            return "not owned by the trusted owner";
        case FileStatus::OpenToOthers:
            return "writable by group or others";
        case FileStatus::FolderWrongOwner:
            return "its folder is not owned by the trusted owner";
        case FileStatus::FolderOpenToOthers:
            return "its folder is writable by group or others";
        case FileStatus::TooLarge:
            return "too large";
        case FileStatus::Failed:
            return "failed";
    }
    return "unknown";
}

std::string FileResult::Describe() const {
    std::string text = DescribeFileStatus(status);
    if (status == FileStatus::Failed && error != 0) {
        char buffer[256];
        // The GNU strerror_r answers a pointer that need not be the buffer.
        text += ": ";
        text += ::strerror_r(error, buffer, sizeof buffer);
    }
    return text;
}

}  // namespace flplatform
