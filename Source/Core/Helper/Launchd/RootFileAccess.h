#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace flhelper {

// Where and how a root process may write and re-own files for the product. Only absolute paths strictly
// below the folders the brand table names are accepted (the launchd job folders, the privileged helper
// folder, the application support folder, the application bundles and the remote-printing cache), so a
// path handed over by a less privileged process cannot steer a write elsewhere. Paths resolve below the
// platform's system root; links are never followed (see flplatform::ProtectedFiles).
class RootFileAccess {
public:
    // The accepted folders, without trailing "/".
    static std::vector<std::string> AllowedFolders();
    // The path is absolute, has no empty, "." or ".." component and lies strictly below an accepted
    // folder.
    static bool IsAllowedPath(const std::string& absolutePath);

    // Replaces the file with the contents (temporary file renamed into place), owned by root with the
    // group kept and mode 0644. False when the path is not accepted or the write fails.
    static bool WriteRootOwnedFile(const std::string& absolutePath, const std::string& contents);
    // Replaces a launchd job list with the contents, owned by root and group wheel (0), mode 0755.
    static bool WriteLaunchPropertyList(const std::string& absolutePath, const std::string& contents);
    // Gives an existing job list the launchd rights (root, wheel, 0755) under an exclusive lock taken
    // without waiting. False when the path is not accepted or the file cannot be opened or changed.
    static bool ApplyLaunchPropertyListRights(const std::string& absolutePath);

    // The owner and group that stand for root and wheel: 0 and 0, or what a test set.
    static uid_t RootUid();
    static gid_t WheelGid();

    // Tests only: files get this owner and group instead of root's (an unprivileged test process can
    // only give its files to itself).
    static void SetRootOwnerForTests(uid_t uid, gid_t gid);
    // Tests only: back to root and wheel.
    static void ResetForTests();
};

}  // namespace flhelper
