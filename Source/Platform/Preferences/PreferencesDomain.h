#pragma once

#include <json/value.h>

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace flplatform {

// One preference domain: the file "<directory>/<application id>.json" and this process's view of it.
//
// Reads answer from a cache that holds the file as last read plus this process's changes; SetValue only
// changes the cache and remembers the change; Synchronize writes the remembered changes into the file and
// reads back what other processes wrote. The file is outside input: it is read with a size cap and the
// strict JSON reader. A file that cannot be read as a domain (malformed, not an object, too large) is
// logged and read as empty, and it is renamed to "<file>.corrupt" before the next write replaces it, so
// nothing is lost. Writes happen under an advisory lock on "<file>.lock": the file is read again, the
// changes are applied, and the result goes to a temporary file that is flushed and renamed over the file.
// Files are created with mode 0600 and folders with mode 0700.
//
// Any thread may use a domain; every operation takes the domain's lock.
class PreferencesDomain {
public:
    // Largest preference file that is read or written.
    static constexpr size_t MaxFileSize = 16u * 1024u * 1024u;

    // Throws flstd::CException when the application id is not valid (IsValidApplicationId) or the
    // directory is empty.
    PreferencesDomain(std::string directory, std::string applicationId);
    ~PreferencesDomain();

    PreferencesDomain(const PreferencesDomain&) = delete;
    PreferencesDomain& operator=(const PreferencesDomain&) = delete;

    // Letters, digits, ".", "_" and "-", not starting with "."; 1 to 255 characters. Nothing else can name a
    // file, so no path outside the directory can be formed from an id.
    static bool IsValidApplicationId(const std::string& applicationId);

    const std::string& GetDirectory() const noexcept { return m_directory; }
    const std::string& GetApplicationId() const noexcept { return m_applicationId; }
    // "<directory>/<application id>.json".
    const std::string& GetFilePath() const noexcept { return m_filePath; }

    // The value under the key (backslash-separated segments walk into groups): a leaf, or a whole group;
    // std::nullopt when nothing is stored there or the key is not valid.
    std::optional<Json::Value> CopyValue(const std::string& key);

    // Sets the value under the key, or removes it when `value` is std::nullopt; the change reaches the file
    // with the next Synchronize. Missing groups on the way are created. Refused, with a level-300 line and
    // false, when the key is not valid, the value is not storable (PreferenceValues::IsStorable), a segment
    // on the way holds a leaf, or a leaf would replace a group that holds keys (a name that is both a leaf
    // and a group prefix would drop every setting of the group).
    bool SetValue(const std::string& key, const std::optional<Json::Value>& value);

    // The domain's top-level keys, in name order.
    std::vector<std::string> CopyKeyList();
    // Every leaf's full key (segments joined with backslashes), in name order; empty groups have none.
    std::vector<std::string> CopyLeafKeyList();
    // The whole domain as one object.
    Json::Value CopyDomain();

    // Writes this process's changes into the file (when there are any) and re-reads it. False, with a
    // logged line, when the folder, the lock, the temporary file or the rename fails; the changes are then
    // kept for the next try and the cache still shows them. A change that the file no longer admits (another
    // process made its key a leaf or a group meanwhile) is dropped with a level-300 line.
    bool Synchronize();

    // This process has changes that are not in the file yet.
    bool HasPendingChanges() const;

private:
    using Change = std::pair<std::vector<std::string>, std::optional<Json::Value>>;

    void LoadLocked();
    // Reads the file; a missing file gives an empty object. `corrupt` tells that a file exists but could
    // not be read as a domain.
    Json::Value ReadFileLocked(bool& corrupt) const;

    const std::string m_directory;
    const std::string m_applicationId;
    const std::string m_filePath;

    mutable std::mutex m_mutex;
    bool m_loaded = false;
    Json::Value m_cache;            // the file as last read, with m_pending applied
    std::vector<Change> m_pending;  // in the order they were made
};

}  // namespace flplatform
