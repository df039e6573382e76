#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace flcustomizable {

// The revoked custom configurations of this machine: per configuration ID the highest revoked revision.
// A configuration at or below that revision is refused wherever its folder lies, so a revoked copy in the
// read-only installation folder cannot come back.
//
// The list is kept as one text, "<ID>:<revision>" entries joined by ";", in a machine setting; the owner
// of that setting connects it with SetStorage. Without storage the list lives in this process only.
// Thread-safe.
class CustomConfigurationRevocation {
public:
    using Load = std::function<std::wstring()>;
    using Save = std::function<void(const std::wstring&)>;

    // Reads the list through `load` from now on and writes every change through `save`.
    static void SetStorage(Load load, Save save);

    // Records the revocation of `id` up to `revision`; a lower revision than one already revoked changes
    // nothing. An invalid ID is ignored.
    static void Revoke(const std::string& id, int32_t revision);
    // The highest revoked revision of `id`, if any.
    static std::optional<int32_t> RevokedRevision(const std::string& id);
    // True when a configuration of `id` at `revision` is revoked.
    static bool IsRevoked(const std::string& id, int32_t revision);

    // The list text for a map of entries and back; malformed entries of a stored text are skipped.
    static std::wstring Format(const std::map<std::string, int32_t>& entries);
    static std::map<std::string, int32_t> Parse(const std::wstring& text);

    // Tests only: forgets the in-process list and the storage.
    static void ResetForTests();
};

}  // namespace flcustomizable
