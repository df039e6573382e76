#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationUpdaterImplOSX.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationFiles.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationVerifier.h"
#include "Platform/System/Paths.h"

namespace flcustomizable {
namespace {

namespace fs = std::filesystem;

// Prefixes of the working folders beside the per-ID folder. They start with a dot and hold the ID, which a
// valid ID never does, so they cannot clash with another ID's folder.
std::string NewPrefix(const std::string& id) { return "." + id + ".new."; }
std::string OldPrefix(const std::string& id) { return "." + id + ".old."; }

// A fresh, private, empty folder in `parent` whose name starts with `prefix`.
bool MakeFreshFolder(const fs::path& parent, const std::string& prefix, fs::path& folder) {
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    folder = pattern;
    return true;
}

// Writes a new file (never through an existing entry or a link) with the bytes, owner-only.
bool WriteNewFile(const fs::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t written = 0;
    bool ok = true;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    return ok;
}

void RemoveQuietly(const fs::path& path) {
    if (path.empty()) return;
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        FL_LOG(LogLevelWarning,
               L"CustomConfigurationUpdaterImplOSX: a working folder could not be removed: " +
                   flstd::Utf8ToWide(error.message()));
    }
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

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

void CustomConfigurationUpdaterImplOSX::RemoveLeftovers() const {
    std::error_code error;
    const fs::path root = m_folder.parent_path();
    const std::string newPrefix = NewPrefix(m_idUtf8);
    const std::string oldPrefix = OldPrefix(m_idUtf8);
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(root, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(newPrefix, 0) == 0 || name.rfind(oldPrefix, 0) == 0) leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers) RemoveQuietly(leftover);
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
    const fs::path root = m_folder.parent_path();
    if (!flplatform::Paths::CreatePrivateDirectories(root.string())) {
        reason = "configuration root cannot be created";
        return false;
    }
    RemoveLeftovers();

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
    const CustomConfigurationCheck check = CustomConfigurationVerifier::Check(fresh, modules, key);
    if (!check.accepted || check.id != m_idUtf8 || check.revision < minimumRevision) {
        RemoveQuietly(fresh);
        reason = !check.accepted ? "package refused: " + check.reason
                 : check.id != m_idUtf8
                     ? "package is for another configuration ID"
                     : "package revision " + std::to_string(check.revision) + " is older than announced";
        return false;
    }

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
    fs::rename(fresh, m_folder, error);
    if (error) {
        reason = "new configuration cannot be moved in: " + error.message();
        if (!aside.empty()) {
            std::error_code back;
            fs::rename(aside, m_folder, back);
            if (back) {
                FL_LOG(LogLevelError,
                       L"CustomConfigurationUpdaterImplOSX::Install the old configuration could not be put "
                       L"back");
            }
        }
        RemoveQuietly(fresh);
        return false;
    }
    RemoveQuietly(aside);
    return true;
}

bool CustomConfigurationUpdaterImplOSX::Remove(std::string& reason) {
    if (m_folder.empty()) {
        reason = "no configuration folder";
        return false;
    }
    if (!Exists(m_folder)) return true;
    fs::path aside;
    std::error_code error;
    if (!MakeFreshFolder(m_folder.parent_path(), OldPrefix(m_idUtf8), aside)) {
        reason = "folder for the old configuration cannot be created";
        return false;
    }
    fs::rename(m_folder, aside, error);
    if (error) {
        RemoveQuietly(aside);
        reason = "configuration cannot be moved aside: " + error.message();
        return false;
    }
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
    CustomConfigurationRevocation::Revoke(m_idUtf8, revision);
    if (m_folder.empty()) return true;
    return Remove(reason);
}

}  // namespace flcustomizable
