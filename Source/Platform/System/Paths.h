#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace flplatform {

// The one place that knows where a user's files live: the home directory from the user database and the
// folders below it that stand for the system's per-user library (application support, logs, preferences).
// Tests replace the user-database lookup so that nothing touches the real home directory.
class Paths {
public:
    using HomeLookup = std::function<std::optional<std::string>(uid_t)>;

    // Home directory of the user with this uid; empty when the user database has no entry for it.
    static std::optional<std::string> HomeDirectoryOfUser(uid_t uid);
    // Home directory of the process owner.
    static std::optional<std::string> HomeDirectory();

    // "<home>/Library/Application Support", "<home>/Library/Logs" and "<home>/Library/Preferences" of the
    // process owner; empty when the owner has no home directory.
    static std::string ApplicationSupportDirectory();
    static std::string LogsDirectory();
    static std::string PreferencesDirectory();
    // "<home>/Library/Caches" of the process owner; empty when the owner has no home directory.
    static std::string CachesDirectory();

    // Creates the directory and its missing parents; directories created here get mode 0700. True when the
    // directory exists afterwards.
    static bool CreatePrivateDirectories(const std::string& path);
    // The same; on failure `error` tells why (the failing step's errno, or not_a_directory when something
    // other than a directory is in the way). Cleared on success.
    static bool CreatePrivateDirectories(const std::string& path, std::error_code& error);

    // Tests only: answers home lookups from the function instead of the user database. An empty function
    // restores the user database.
    static void SetHomeLookupForTests(HomeLookup lookup);

    // The machine-wide configuration folder that only the administrator may change ("/etc/ferrolink"): it
    // holds installation settings such as the product's key material.
    static std::string MachineConfigurationDirectory();
    // Tests only: answers MachineConfigurationDirectory with this folder. An empty path restores the real
    // one.
    static void SetMachineConfigurationDirectoryForTests(const std::string& path);

    // The folder of the machine-wide process-lock files, shared by every user of the machine: "/tmp".
    static std::string MachineLockDirectory();
    // Tests only: answers MachineLockDirectory with this folder. An empty path restores the real one.
    static void SetMachineLockDirectoryForTests(const std::string& path);
};

}  // namespace flplatform
