#pragma once

#include <json/value.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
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
// strict JSON reader. A file that was read whole but cannot be read as a domain (malformed, not an object,
// too large) is corrupt: it is logged and read as empty, and the next write keeps it as "<file>.corrupt"
// only once its replacement is written, so nothing is lost. A file that cannot be opened or read (EIO,
// EACCES, EMFILE, ...) is not corrupt: the domain stays unloaded (reads answer this process's changes over
// an empty domain) and unwritable until a read succeeds; Synchronize tries the read again and fails
// without touching the file meanwhile; the error is logged once until a read succeeds. Writes happen
// under an advisory lock on "<file>.lock": the file is read again, the changes are applied, and the result
// goes to a temporary file that is flushed and renamed over the file. Files are created with mode 0600 and
// folders with mode 0700; an existing folder of another user or open to group or others is not written.
//
// A domain made with a trusted owner (the machine's domain) also tells whether the file it read may be
// trusted: a regular file of that owner, in a folder of that owner, neither writable by group or others,
// and not a symbolic link (IsTrusted). Its values are read either way.
//
// Any thread may use a domain; every operation takes the domain's lock.
class PreferencesDomain {
public:
    // Largest preference file that is read or written.
    static constexpr size_t MaxFileSize = 16u * 1024u * 1024u;

    // Throws flstd::CException when the application id is not valid (IsValidApplicationId) or the
    // directory is empty. `trustedOwner`: see IsTrusted.
    PreferencesDomain(std::string directory, std::string applicationId,
                      std::optional<uid_t> trustedOwner = std::nullopt);
    ~PreferencesDomain();

    PreferencesDomain(const PreferencesDomain&) = delete;
    PreferencesDomain& operator=(const PreferencesDomain&) = delete;

    // Letters, digits, ".", "_" and "-", not starting with "."; 1 to 255 characters. Nothing else can name a
    // file, so no path outside the directory can be formed from an id.
    static bool IsValidApplicationId(const std::string& applicationId);

    // The domain a file's text holds: the strict JSON reader's object whose groups and leaves the domain
    // can hold. False for malformed text (the reader's reason in `error`) and for valid JSON that holds no
    // domain (`error` empty); `root` is then an empty object. No I/O.
    static bool ParseFileContent(const std::string& text, Json::Value& root, std::string& error);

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

    // The file was read (or found missing) since the domain was made; false while opening or reading it
    // fails. Reads the file first when that was not tried yet.
    bool IsLoaded();

    // Made with a trusted owner, and the file as last read (or written by this process) passed the owner
    // checks. False for a missing file, a file read through a symbolic link, and a domain without one.
    bool IsTrusted();
    // Why IsTrusted is false ("not owned by the trusted owner", ...); empty when it is true.
    std::string GetTrustProblem();

    // Tests only: the steps of replacing a corrupt file. The hook is called after each; false stops the
    // write there, as a crash would (Synchronize answers false and leaves what was done). Empty: none.
    enum class ReplaceStep {
        ReplacementWritten,  // the new content is in "<file>.tmp.XXXXXX"; the corrupt file is untouched
        CorruptKeptAside,    // the corrupt file is also "<file>.corrupt"; the new one is not in place yet
    };
    using ReplaceStepHook = std::function<bool(ReplaceStep)>;
    static void SetReplaceStepHookForTests(ReplaceStepHook hook);

private:
    using Change = std::pair<std::vector<std::string>, std::optional<Json::Value>>;

    enum class ReadOutcome {
        Read,     // parsed, or missing (an empty domain)
        Corrupt,  // read whole but not a domain: reads as empty, kept aside at the next write
        Failed,   // could not be opened or read: nothing is known about the file
    };
    struct FileContent {
        ReadOutcome outcome = ReadOutcome::Failed;
        Json::Value root{Json::objectValue};
        std::string trustProblem;  // empty when the file passed the owner checks
    };

    void LoadLocked();
    // Reads the file; a missing file gives an empty object. Logs a corrupt file, and a failed read once.
    FileContent ReadFileLocked();
    // Takes in what a read found (not for Failed).
    void AcceptReadLocked(FileContent&& content);
    // Writes the text over a corrupt file: the new file first, then the corrupt one aside, then the new
    // one in place.
    bool ReplaceCorruptFileLocked(const std::string& text);

    const std::string m_directory;
    const std::string m_applicationId;
    const std::string m_filePath;
    const std::optional<uid_t> m_trustedOwner;

    mutable std::mutex m_mutex;
    bool m_loaded = false;
    bool m_readFailed = false;       // the first read failed; reads do not retry, Synchronize does
    bool m_readErrorLogged = false;  // reset when a read succeeds
    std::string m_trustProblem = "not read yet";
    Json::Value m_cache;            // the file as last read, with m_pending applied
    std::vector<Change> m_pending;  // in the order they were made
};

}  // namespace flplatform
