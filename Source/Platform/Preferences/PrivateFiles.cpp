#include "Platform/Preferences/PrivateFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Files/AtomicFileWriter.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Files/Folders.h"

namespace flplatform::PrivateFiles {

ReadResult ReadFile(const std::string& path, size_t maxSize, std::string& content) {
    FileReadOptions options;
    options.maxSize = maxSize;
    options.followSymbolicLink = true;
    auto result = FileReader::Read(path, options);
    content = std::move(result.content);
    switch (result.status) {
        case FileStatus::Ok:
            return ReadResult::Ok;
        case FileStatus::Missing:
            return ReadResult::Missing;
        case FileStatus::TooLarge:
            return ReadResult::TooLarge;
        default:
            return ReadResult::Failed;
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
    return AtomicFileWriter::Write(path, content, 0600).IsOk();
}

CreateResult CreateFileExclusively(const std::string& path, const std::string& content) {
    if (Exists(path)) return CreateResult::Exists;
    const auto temporary = AtomicFileWriter::WriteTemporary(path, content, 0600);
    if (!temporary.result.IsOk()) return CreateResult::Failed;
    // link() never replaces an existing name: of two racing processes exactly one gets the name.
    const int rc = ::link(temporary.path.c_str(), path.c_str());
    const int error = errno;
    AtomicFileWriter::Discard(temporary.path);
    if (rc != 0) return error == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    Folders::Sync(Folders::FolderOf(path));
    return CreateResult::Created;
}

namespace {

// Gives the file a free name "<path><suffix>[.n]" beside it: a hard link, so another process's file of that
// name is never replaced (link() refuses), and the old name is kept or removed as asked. On a file system
// without hard links the file is renamed, after the test for a free name.
std::string LinkAside(const std::string& path, const std::string& suffix, bool keepOriginal) {
    for (int n = 0; n < 1000; ++n) {
        std::string target = path + suffix;
        if (n > 0) target += "." + std::to_string(n);
        if (Exists(target)) continue;
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (!keepOriginal) ::unlink(path.c_str());
            Folders::Sync(Folders::FolderOf(path));
            return target;
        }
        if (errno == EEXIST) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            Folders::Sync(Folders::FolderOf(path));
            return target;
        }
        return {};
    }
    return {};
}

}  // namespace

std::string KeepAside(const std::string& path, const std::string& suffix) {
    return LinkAside(path, suffix, true);
}

std::string RenameAside(const std::string& path, const std::string& suffix) {
    return LinkAside(path, suffix, false);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace flplatform::PrivateFiles
