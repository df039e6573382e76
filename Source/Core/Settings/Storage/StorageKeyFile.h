#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace flsettings {

// The per-installation key text under which a settings storage encrypts values: 32 random bytes, kept as
// 64 lower-case hex characters in the file "storage.key" (mode 0600) beside the preference domains of a
// folder. The file is created on the first encrypted write and never replaced, so values encrypted once
// stay readable. Any thread may use it.
class StorageKeyFile {
public:
    // Name of the key file inside the folder.
    static constexpr char FileName[] = "storage.key";
    // Length of the key text in characters.
    static constexpr size_t KeyTextLength = 64;

    explicit StorageKeyFile(std::string directory);

    StorageKeyFile(const StorageKeyFile&) = delete;
    StorageKeyFile& operator=(const StorageKeyFile&) = delete;

    // "<directory>/storage.key".
    const std::string& GetPath() const noexcept { return m_path; }

    // The key text from the file; std::nullopt, with a level-300 line, when the file is missing or does not
    // hold a key text (a damaged file is left as it is: replacing it would make every value encrypted under
    // it unreadable for good).
    std::optional<std::wstring> ReadKeyText();

    // The key text; creates the folder (mode 0700) and the file with a new random key when there is none.
    // std::nullopt, with a level-300 line, when no key can be read or made.
    std::optional<std::wstring> GetOrCreateKeyText();

private:
    std::optional<std::wstring> ReadLocked(bool logMissing);

    const std::string m_directory;
    const std::string m_path;
    std::mutex m_mutex;
    std::optional<std::wstring> m_keyText;  // cached once read or made
};

}  // namespace flsettings
