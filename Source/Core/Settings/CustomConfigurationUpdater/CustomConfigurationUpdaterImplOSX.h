#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace flcustomizable {

// The file side of the updater for one configuration ID: the per-ID folder below the application-support
// folder, its installed revision, and its replacement and revocation. (The name is the one the user-interface
// side knows; on this platform it holds no system specifics.)
//
// A package is written into a fresh temporary folder beside the target, verified there exactly as a loaded
// configuration is, and only then swapped in by renames (the old folder moved aside, the new one moved in,
// the old one deleted). Any failure leaves the installed folder as it was. Nothing is done for an invalid ID.
// Not thread-safe: the updater calls it from its strand only.
class CustomConfigurationUpdaterImplOSX {
public:
    // What the per-ID folder holds.
    struct Installed {
        // Some entry exists at the folder's path.
        bool present = false;
        // It verifies (signature, files, module, not revoked) for this ID.
        bool valid = false;
        int32_t revision = 0;
        // Why it does not verify.
        std::string reason;
    };

    explicit CustomConfigurationUpdaterImplOSX(std::wstring configurationId);

    const std::wstring& GetConfigurationId() const { return m_id; }
    // The per-ID folder; empty for an invalid ID or without an application-support folder.
    const std::filesystem::path& GetFolder() const { return m_folder; }

    // Whether anything can be verified: a valid ID, a folder and a configured signing key.
    bool CanVerify() const;

    Installed ReadInstalled(const std::vector<std::wstring>& modules) const;

    // Installs the files (name to bytes; names already restricted to the fixed file names) when they verify
    // as a configuration of this ID at `minimumRevision` or later. False with the reason otherwise, the
    // installed folder untouched.
    bool Install(const std::map<std::string, std::string>& files, const std::vector<std::wstring>& modules,
                 int32_t minimumRevision, std::string& reason);

    // Removes the per-ID folder (moved aside first, so a half-deleted folder never sits at its path). True
    // when nothing is left at the path.
    bool Remove(std::string& reason);

    // Records the revocation of this ID up to `revision` and removes the folder.
    bool Revoke(int32_t revision, std::string& reason);

private:
    // Deletes what earlier, interrupted runs left beside the folder.
    void RemoveLeftovers() const;

    std::wstring m_id;
    std::string m_idUtf8;
    std::filesystem::path m_folder;
};

}  // namespace flcustomizable
