#include "Platform/Files/ExchangeRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

#include "Platform/Files/Folders.h"

namespace flplatform {
namespace {

std::atomic<bool> g_unsupportedForTests{false};

bool IsUnsupported(int error) { return error == EINVAL || error == ENOSYS; }

}  // namespace

ExchangeRename::Result ExchangeRename::Move(const std::string& from, const std::string& to) {
    if (g_unsupportedForTests.load()) return Result{Outcome::Unsupported, ENOSYS};
    // The target may appear or vanish between the test and the rename; each refusal of that kind
    // (EEXIST, ENOENT of the target) retries with the other form. A few rounds settle any honest race.
    for (int attempt = 0; attempt < 4; ++attempt) {
        struct stat info {};
        const bool targetExists = ::lstat(to.c_str(), &info) == 0;
        const unsigned flags = targetExists ? RENAME_EXCHANGE : RENAME_NOREPLACE;
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0) {
            const std::string fromFolder = Folders::FolderOf(from);
            const std::string toFolder = Folders::FolderOf(to);
            Folders::Sync(toFolder);
            if (fromFolder != toFolder) Folders::Sync(fromFolder);
            return Result{targetExists ? Outcome::Exchanged : Outcome::Renamed, 0};
        }
        const int error = errno;
        if (IsUnsupported(error)) return Result{Outcome::Unsupported, error};
        const bool raced =
            targetExists ? error == ENOENT && ::lstat(from.c_str(), &info) == 0 : error == EEXIST;
        if (!raced) return Result{Outcome::Failed, error};
    }
    return Result{Outcome::Failed, EAGAIN};
}

void ExchangeRename::SetUnsupportedForTests(bool unsupported) { g_unsupportedForTests.store(unsupported); }

}  // namespace flplatform
