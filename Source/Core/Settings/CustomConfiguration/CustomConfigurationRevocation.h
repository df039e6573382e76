#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Core/Settings/CustomConfiguration/CustomConfigurationState.h"

namespace flcustomizable {

// The process-wide record of revoked custom configurations and of the floors of installed ones (see
// CustomConfigurationState). A configuration at or below a revoked revision is refused wherever its folder
// lies, so a revoked copy in the read-only installation folder cannot come back; floors matter to the
// updater only.
//
// The owner of the record connects its storage with SetStorage; without storage the record lives in this
// process only. Whatever was recorded or read once stays in force while the process runs, also when the
// storage can no longer be read. Thread-safe.
class CustomConfigurationRevocation {
public:
    struct Storage {
        // The stored record; nullopt when it cannot be read now (a record never written reads as empty).
        std::function<std::optional<CustomConfigurationState>()> load;
        // Replaces the stored record; false when it could not be written.
        std::function<bool(const CustomConfigurationState&)> save;
        // Revocations kept elsewhere (an administrator's setting): merged into every answer, never written.
        std::function<CustomConfigurationState()> loadExternal;
    };

    // Reads and writes the record through `storage` from now on.
    static void SetStorage(Storage storage);

    // Records the revocation of `id` up to `revision` (a lower revision than one already revoked changes
    // nothing). It holds in this process at once; the result tells whether it is also stored (true without
    // storage; false for an invalid ID, which is ignored).
    static bool Revoke(const std::string& id, int32_t revision);
    // Raises the floor of `id` to `revision`, the same way.
    static bool RecordInstalled(const std::string& id, int32_t revision);

    // The highest revoked revision of `id`, if any.
    static std::optional<int32_t> RevokedRevision(const std::string& id);
    // True when a configuration of `id` at `revision` is revoked.
    static bool IsRevoked(const std::string& id, int32_t revision);
    // The floor of `id`, if any.
    static std::optional<int32_t> Floor(const std::string& id);

    // The text of the machine setting an administrator may set: "<ID>:<revision>" entries joined by ";".
    // Format writes a map of entries; Parse reads a stored text, skipping malformed entries.
    static std::wstring Format(const std::map<std::string, int32_t>& entries);
    static std::map<std::string, int32_t> Parse(const std::wstring& text);

    // Tests only: forgets the in-process record and the storage.
    static void ResetForTests();
};

}  // namespace flcustomizable
