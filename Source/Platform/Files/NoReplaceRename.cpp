#include "Platform/Files/NoReplaceRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "Platform/Files/Folders.h"

namespace flplatform {
namespace {

std::atomic<bool> g_withoutRenameFlagForTests{false};

NoReplaceRename::Result Finished(const std::string& to) {
    Folders::Sync(Folders::FolderOf(to));
    return {NoReplaceRename::Outcome::Renamed, 0};
}

NoReplaceRename::Result Refused(int error) {
    if (error == EEXIST) return {NoReplaceRename::Outcome::TargetExists, error};
    return {NoReplaceRename::Outcome::Failed, error};
}

// link(2) never replaces an existing name either; the source name is removed once the new one stands.
NoReplaceRename::Result MoveByLink(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) != 0) return Refused(errno);
    ::unlink(from.c_str());
    return Finished(to);
}

}  // namespace

NoReplaceRename::Result NoReplaceRename::Move(const std::string& from, const std::string& to) {
    if (g_withoutRenameFlagForTests.load()) return MoveByLink(from, to);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Finished(to);
    const int error = errno;
    if (error == EINVAL || error == ENOSYS) return MoveByLink(from, to);
    return Refused(error);
}

void NoReplaceRename::SetWithoutRenameFlagForTests(bool without) {
    g_withoutRenameFlagForTests.store(without);
}

}  // namespace flplatform
