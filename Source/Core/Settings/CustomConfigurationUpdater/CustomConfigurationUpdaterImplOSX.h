#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace flcustomizable {

// The file side of the updater for one configuration ID: the per-ID folder below the application-support
// folder, its installed revision, and its replacement and revocation. (The name is the one the user-interface
// side knows; on this platform it holds no system specifics.)
//
// A package is verified, written into a fresh folder ".<ID>.new.XXXXXX" beside the target, verified there
// again exactly as a loaded configuration is, its revision recorded as the ID's floor, and only then put in
// place in one step: exchanged with the installed folder (or renamed in when there is none), the folder
// flushed, and the exchanged-out old folder removed. Where the file system cannot exchange, two renames do
// it (the installed folder to ".<ID>.old.XXXXXX", the new one in); should the process stop between them,
// the next construction of the updater renames the old folder back. Any failure leaves the installed
// folder as it was. Nothing is done for an invalid ID. Not thread-safe: the updater calls it from its
// strand only.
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

    // Settles what an interrupted update left beside the folder: when the folder is missing beside an old
    // folder moved aside by a swap, that one is renamed back, never deleted; new and discarded working
    // folders are removed, and old ones once the folder is in place.
    void RecoverInterruptedSwap();

    // Installs the files (name to bytes; names already restricted to the fixed file names) when they verify
    // as a configuration of this ID at `minimumRevision` or later and not below the ID's floor. False with
    // the reason otherwise, the installed folder untouched.
    bool Install(const std::map<std::string, std::string>& files, const std::vector<std::wstring>& modules,
                 int32_t minimumRevision, std::string& reason);

    // Removes the per-ID folder (moved aside first, so a half-deleted folder never sits at its path). True
    // when nothing is left at the path.
    bool Remove(std::string& reason);

    // Records the revocation of this ID up to `revision` and removes the folder. The revocation holds in
    // this process even when it cannot be stored (logged).
    bool Revoke(int32_t revision, std::string& reason);

    // Tests only: asked between the two renames of the fallback swap; false stops the installation right
    // there, leaving the folders as a process that ended at that moment would. An empty function clears it.
    static void SetBetweenRenamesForTests(std::function<bool()> proceed);

private:
    // Puts the verified folder `fresh` in place of the installed one.
    bool SwapIn(const std::filesystem::path& fresh, std::string& reason);

    std::wstring m_id;
    std::string m_idUtf8;
    std::filesystem::path m_folder;
};

}  // namespace flcustomizable
