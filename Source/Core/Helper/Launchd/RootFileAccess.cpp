#include "Core/Helper/Launchd/RootFileAccess.h"

#include <atomic>

#include "Core/Helper/Branding/FLBranding.h"
#include "Platform/Process/ProtectedFiles.h"

namespace flhelper {
namespace {

std::atomic<uid_t> g_rootUid{0};
std::atomic<gid_t> g_wheelGid{0};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

bool HasOnlyPlainComponents(const std::string& path) {
    if (path.size() < 2 || path.front() != '/' || path.find('\0') != std::string::npos) return false;
    std::size_t start = 1;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string component =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (component.empty() || component == "." || component == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> RootFileAccess::AllowedFolders() {
    using B = flbranding::FLBranding;
    const std::vector<std::string> candidates = {
        FolderOf(B::launchPListPathGUI()),
        FolderOf(B::launchPListPathDesktop()),
        FolderOf(B::launchPListPathService()),
        FolderOf(B::launchPListPathHelper()),
        FolderOf(B::launchPListPathScriptExecutionHelper()),
        FolderOf(B::blessedHelperJobPath()),
        FolderOf(B::scriptExecutionHelperJobPath()),
        B::applicationSupportPath(),
        B::appFullDefaultPath(),
        B::hostAppFullDefaultPath(),
        B::remotePrintingDatabasePath(),
    };
    std::vector<std::string> folders;
    for (std::string folder : candidates) {
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (!HasOnlyPlainComponents(folder)) continue;
        bool known = false;
        for (const std::string& f : folders) known = known || f == folder;
        if (!known) folders.push_back(folder);
    }
    return folders;
}

bool RootFileAccess::IsAllowedPath(const std::string& absolutePath) {
    if (!HasOnlyPlainComponents(absolutePath)) return false;
    for (const std::string& folder : AllowedFolders()) {
        if (absolutePath.size() > folder.size() + 1 && absolutePath.compare(0, folder.size(), folder) == 0 &&
            absolutePath[folder.size()] == '/') {
            return true;
        }
    }
    return false;
}

bool RootFileAccess::WriteRootOwnedFile(const std::string& absolutePath, const std::string& contents) {
    if (!IsAllowedPath(absolutePath)) return false;
    return flplatform::ProtectedFiles::WriteReplacing(absolutePath, contents,
                                                      {RootUid(), std::nullopt, 0644});
}

bool RootFileAccess::WriteLaunchPropertyList(const std::string& absolutePath, const std::string& contents) {
    if (!IsAllowedPath(absolutePath)) return false;
    return flplatform::ProtectedFiles::WriteReplacing(absolutePath, contents, {RootUid(), WheelGid(), 0755});
}

bool RootFileAccess::ApplyLaunchPropertyListRights(const std::string& absolutePath) {
    if (!IsAllowedPath(absolutePath)) return false;
    return flplatform::ProtectedFiles::ApplyRights(absolutePath, {RootUid(), WheelGid(), 0755});
}

uid_t RootFileAccess::RootUid() { return g_rootUid.load(); }
gid_t RootFileAccess::WheelGid() { return g_wheelGid.load(); }

void RootFileAccess::SetRootOwnerForTests(uid_t uid, gid_t gid) {
    g_rootUid = uid;
    g_wheelGid = gid;
}

void RootFileAccess::ResetForTests() { SetRootOwnerForTests(0, 0); }

}  // namespace flhelper
