#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterImplOSX.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationFiles.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Platform/Files/AtomicFileWriter.h"
#include "Platform/Files/ExchangeRename.h"
#include "Platform/Files/Folders.h"

namespace flcustomizable {
namespace {

namespace fs = std::filesystem;

// Prefixes of the working folders beside the per-ID folder. They start with a dot and hold the ID, which a
// valid ID never does, so they cannot clash with another ID's folder. A new folder is discarded when an
// update does not finish; an old one is the installed folder moved aside by the fallback swap and is what
// an interrupted swap must give back; a removed one is on its way out.
std::string NewPrefix(const std::string& id) { return "." + id + ".new."; }
std::string OldPrefix(const std::string& id) { return "." + id + ".old."; }
std::string RemovedPrefix(const std::string& id) { return "." + id + ".removed."; }

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::mutex g_seamMutex;
std::function<bool()> g_betweenRenames;

bool ProceedBetweenRenames() {
    std::function<bool()> proceed;
    {
        std::lock_guard lock(g_seamMutex);
        proceed = g_betweenRenames;
    }
    return !proceed || proceed();
}

void Log(int level, const std::string& text) {
    FL_LOG(level, L"CustomConfigurationUpdaterImplOSX: " + flstd::Utf8ToWide(text));
}

// A fresh, private, empty folder in `parent` whose name starts with `prefix`.
bool MakeFreshFolder(const fs::path& parent, const std::string& prefix, fs::path& folder) {
    const std::string made = flplatform::Folders::MakeFresh(parent.string(), prefix);
    if (made.empty()) return false;
    folder = made;
    return true;
}

// Writes a new file (never through an existing entry or a link) with the bytes, owner-only.
bool WriteNewFile(const fs::path& path, const std::string& bytes) {
    return flplatform::AtomicFileWriter::WriteNew(path.string(), bytes, 0600).IsOk();
}

void RemoveQuietly(const fs::path& path) {
    if (path.empty()) return;
    std::error_code error;
    fs::remove_all(path, error);
    if (error) Log(LogLevelWarning, "a working folder could not be removed: " + error.message());
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

void CustomConfigurationUpdaterImplOSX::SetBetweenRenamesForTests(std::function<bool()> proceed) {
    std::lock_guard lock(g_seamMutex);
    g_betweenRenames = std::move(proceed);
}

CustomConfigurationUpdaterImplOSX::CustomConfigurationUpdaterImplOSX(std::wstring configurationId)
    : m_id(std::move(configurationId)) {
    if (IsValidCustomConfigurationId(m_id)) {
        m_idUtf8 = flstd::WideToUtf8(m_id);
        m_folder = CustomConfigurationFolderForId(m_id);
    }
}

bool CustomConfigurationUpdaterImplOSX::CanVerify() const {
    return !m_folder.empty() && CustomConfigurationVerifier::ConfiguredSigningKey() != nullptr;
}

CustomConfigurationUpdaterImplOSX::Installed CustomConfigurationUpdaterImplOSX::ReadInstalled(
    const std::vector<std::wstring>& modules) const {
    Installed installed;
    if (m_folder.empty() || !Exists(m_folder)) return installed;
    installed.present = true;
    const std::shared_ptr<flencrypt::ICryptoKey> key = CustomConfigurationVerifier::ConfiguredSigningKey();
    if (!key) {
        installed.reason = "no signing key";
        return installed;
    }
    const CustomConfigurationCheck check = CustomConfigurationVerifier::Check(m_folder, modules, key);
    if (!check.accepted) {
        installed.reason = check.reason;
    } else if (check.id != m_idUtf8) {
        installed.reason = "folder holds another configuration ID";
    } else {
        installed.valid = true;
        installed.revision = check.revision;
    }
    return installed;
}

void CustomConfigurationUpdaterImplOSX::RecoverInterruptedSwap() {
    if (m_folder.empty()) return;
    const fs::path root = m_folder.parent_path();
    const std::string newPrefix = NewPrefix(m_idUtf8);
    const std::string oldPrefix = OldPrefix(m_idUtf8);
    const std::string removedPrefix = RemovedPrefix(m_idUtf8);
    std::vector<fs::path> discard;
    std::vector<fs::path> old;
    std::error_code error;
    for (fs::directory_iterator it(root, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (StartsWith(name, newPrefix) || StartsWith(name, removedPrefix)) {
            discard.push_back(it->path());
        } else if (StartsWith(name, oldPrefix)) {
            old.push_back(it->path());
        }
    }
    if (!Exists(m_folder) && !old.empty()) {
        // Only one swap runs at a time, so there is one such folder; should there be more, the one moved
        // last is the one that was installed last.
        auto latest = old.begin();
        for (auto it = old.begin(); it != old.end(); ++it) {
            // The status change time of an entry is set by a rename: the latest one moved aside last.
            const auto time = flplatform::Folders::ChangeTime(it->string());
            const auto latestTime = flplatform::Folders::ChangeTime(latest->string());
            if (time && (!latestTime || *time > *latestTime)) latest = it;
        }
        std::error_code renameError;
        fs::rename(*latest, m_folder, renameError);
        if (renameError) {
            // Left where it is for the next attempt: it may be the only copy of the configuration.
            Log(LogLevelError, "the configuration moved aside by an interrupted update cannot be put back: " +
                                   renameError.message());
            for (const fs::path& path : discard) RemoveQuietly(path);
            return;
        }
        flplatform::Folders::Sync(root.string());
        Log(LogLevelWarning, "put back the configuration an interrupted update had moved aside");
        old.erase(latest);
    }
    for (const fs::path& path : discard) RemoveQuietly(path);
    if (Exists(m_folder)) {
        for (const fs::path& path : old) RemoveQuietly(path);
    }
}

bool CustomConfigurationUpdaterImplOSX::Install(const std::map<std::string, std::string>& files,
                                                const std::vector<std::wstring>& modules,
                                                int32_t minimumRevision, std::string& reason) {
    if (m_folder.empty()) {
        reason = "no configuration folder";
        return false;
    }
    const std::shared_ptr<flencrypt::ICryptoKey> key = CustomConfigurationVerifier::ConfiguredSigningKey();
    if (!key) {
        reason = "no signing key";
        return false;
    }
    // Nothing is written before the package verifies.
    const CustomConfigurationCheck check = CustomConfigurationVerifier::CheckContents(files, modules, key);
    if (!check.accepted) {
        reason = "package refused: " + check.reason;
        return false;
    }
    if (check.id != m_idUtf8) {
        reason = "package is for another configuration ID";
        return false;
    }
    if (check.revision < minimumRevision) {
        reason = "package revision " + std::to_string(check.revision) + " is older than announced";
        return false;
    }
    const std::optional<int32_t> floor = CustomConfigurationRevocation::Floor(m_idUtf8);
    if (floor && check.revision < *floor) {
        reason = "package revision " + std::to_string(check.revision) + " is below the floor " +
                 std::to_string(*floor);
        return false;
    }

    const fs::path root = m_folder.parent_path();
    const flplatform::FileResult rootChecked = flplatform::Folders::EnsurePrivate(root.string(), ::getuid());
    if (!rootChecked.IsOk()) {
        reason = "configuration root is not usable: " + rootChecked.Describe();
        return false;
    }
    RecoverInterruptedSwap();

    fs::path fresh;
    if (!MakeFreshFolder(root, NewPrefix(m_idUtf8), fresh)) {
        reason = "temporary folder cannot be created";
        return false;
    }
    for (const auto& [name, bytes] : files) {
        // The package reader admits only the fixed names; checked again because a name becomes a path here.
        if (!CustomConfigurationFiles::IsAllowedFileName(name) || !WriteNewFile(fresh / name, bytes)) {
            RemoveQuietly(fresh);
            reason = "\"" + name + "\" cannot be written";
            return false;
        }
    }
    // What lies on disk is what gets installed: checked again as a loaded configuration is.
    const CustomConfigurationCheck written = CustomConfigurationVerifier::Check(fresh, modules, key);
    if (!written.accepted || written.id != m_idUtf8 || written.revision != check.revision) {
        RemoveQuietly(fresh);
        reason = "written configuration does not verify: " + written.reason;
        return false;
    }
    // The floor first: should the swap fail, a later run installs the same revision again, while a
    // configuration in place without its floor could be replaced by an older one.
    if (!CustomConfigurationRevocation::RecordInstalled(m_idUtf8, check.revision)) {
        RemoveQuietly(fresh);
        reason = "the floor cannot be recorded";
        return false;
    }
    return SwapIn(fresh, reason);
}

bool CustomConfigurationUpdaterImplOSX::SwapIn(const fs::path& fresh, std::string& reason) {
    const fs::path root = m_folder.parent_path();
    const flplatform::ExchangeRename::Result moved =
        flplatform::ExchangeRename::Move(fresh.string(), m_folder.string());
    switch (moved.outcome) {
        case flplatform::ExchangeRename::Outcome::Exchanged:
            // The old configuration now sits under the new folder's name.
            RemoveQuietly(fresh);
            return true;
        case flplatform::ExchangeRename::Outcome::Renamed:
            return true;
        case flplatform::ExchangeRename::Outcome::Failed:
            RemoveQuietly(fresh);
            reason = "new configuration cannot be moved in: " + std::string(std::strerror(moved.error));
            return false;
        case flplatform::ExchangeRename::Outcome::Unsupported:
            break;
    }

    // Two renames: the installed folder aside, the new one in.
    fs::path aside;
    std::error_code error;
    if (Exists(m_folder)) {
        if (!MakeFreshFolder(root, OldPrefix(m_idUtf8), aside)) {
            RemoveQuietly(fresh);
            reason = "folder for the old configuration cannot be created";
            return false;
        }
        // Renaming onto the empty placeholder replaces it.
        fs::rename(m_folder, aside, error);
        if (error) {
            RemoveQuietly(fresh);
            RemoveQuietly(aside);
            reason = "old configuration cannot be moved aside: " + error.message();
            return false;
        }
    }
    if (!ProceedBetweenRenames()) {
        reason = "stopped between the renames";
        return false;
    }
    fs::rename(fresh, m_folder, error);
    if (error) {
        reason = "new configuration cannot be moved in: " + error.message();
        if (!aside.empty()) {
            std::error_code back;
            fs::rename(aside, m_folder, back);
            // Should that fail too, the next construction puts it back.
            if (back) Log(LogLevelError, "the old configuration could not be put back yet");
        }
        RemoveQuietly(fresh);
        return false;
    }
    flplatform::Folders::Sync(root.string());
    RemoveQuietly(aside);
    return true;
}

bool CustomConfigurationUpdaterImplOSX::Remove(std::string& reason) {
    if (m_folder.empty()) {
        reason = "no configuration folder";
        return false;
    }
    if (!Exists(m_folder)) return true;
    const fs::path root = m_folder.parent_path();
    fs::path aside;
    std::error_code error;
    if (!MakeFreshFolder(root, RemovedPrefix(m_idUtf8), aside)) {
        reason = "folder for the old configuration cannot be created";
        return false;
    }
    fs::rename(m_folder, aside, error);
    if (error) {
        RemoveQuietly(aside);
        reason = "configuration cannot be moved aside: " + error.message();
        return false;
    }
    flplatform::Folders::Sync(root.string());
    RemoveQuietly(aside);
    return true;
}

bool CustomConfigurationUpdaterImplOSX::Revoke(int32_t revision, std::string& reason) {
    if (m_idUtf8.empty()) {
        reason = "invalid configuration ID";
        return false;
    }
    // Recorded first: should the removal fail, the copy is refused all the same. The record also covers
    // copies elsewhere (the read-only installation folder), so it is kept even without a per-ID folder.
    // When it cannot be stored it still holds in this process (logged), and the folder goes all the same.
    CustomConfigurationRevocation::Revoke(m_idUtf8, revision);
    if (m_folder.empty()) return true;
    return Remove(reason);
}

}  // namespace flcustomizable
