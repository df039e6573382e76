#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace flplatform {

// Facts about this process and the system it runs on.
class ProcessInfo {
public:
    // Names of the groups a user belongs to (primary and supplementary).
    using GroupLookup = std::function<std::vector<std::string>(uid_t)>;
    // What the user database holds for one uid, as far as the names go (UTF-8).
    struct UserEntry {
        std::string name;
        // The comment field: the full name, then further comma-separated fields.
        std::string gecos;
    };
    // Answers user-entry lookups in place of the user database; std::nullopt for a uid without an entry.
    using UserLookup = std::function<std::optional<UserEntry>(uid_t)>;

    // The process owner is the super-user.
    static bool isProcessOwnerRootUser();
    // The process owner belongs to one of the administrators' groups "sudo", "wheel" or "admin".
    static bool isProcessOwnerInAdminGroup();
    // The system's name and version as people read it: PRETTY_NAME of the os-release file, else the
    // kernel's name and release ("Linux 6.1.0-13-amd64"); UTF-8.
    static std::string OSVersionString();

    // The account name of the uid in the user database (UTF-8); std::nullopt when the uid has no entry.
    static std::optional<std::string> UserNameOfUid(uid_t uid);
    // The user's full name: the first comma-separated field of the comment field of the uid's entry
    // (UTF-8). std::nullopt when the uid has no entry or that field is empty.
    static std::optional<std::string> FullNameOfUid(uid_t uid);

    // Group names of the user from the user and group databases; for the process owner without an entry
    // there, the groups of this process. Empty when nothing is known.
    static std::vector<std::string> GroupNamesOfUser(uid_t uid);

    // The text added to a report of a crash of this process: one process-wide string, replaced by each call
    // (any thread); empty until set.
    static void setCrashReporterInfoString(const std::string& text);
    static std::string crashReporterInfoString();

    // Tests only: answers group lookups from the function; an empty function restores the databases.
    static void SetGroupLookupForTests(GroupLookup lookup);
    // Tests only: answers user-entry lookups (UserNameOfUid and FullNameOfUid; the group
    // names still come from the databases) from
    // the function; an empty function restores the database.
    static void SetUserLookupForTests(UserLookup lookup);
    // Tests only: reads this file instead of /etc/os-release; an empty path restores it.
    static void SetOSReleaseFileForTests(const std::string& path);
};

}  // namespace flplatform
