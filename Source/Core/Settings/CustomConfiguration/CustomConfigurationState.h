#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace flcustomizable {

// What this machine remembers about custom configurations, per configuration ID:
// - the floor, the highest revision ever installed: the updater accepts no revision answer and no package
//   below it, so a replayed older configuration cannot come back even after its folder was deleted;
// - the highest revoked revision: no configuration at or below it loads, wherever its folder lies.
//
// Its text form, as the updater keeps it in the file "CustomConfigurationState", is one line per record:
// "<ID>:<revision>:<revoked 0|1>\n", a floor with 0 and a revocation with 1, so an ID has up to two lines.
// Records only ever rise: recording a lower value than the one kept changes nothing. A plain value, not
// thread-safe; its parser does no I/O.
class CustomConfigurationState {
public:
    struct Entry {
        std::optional<int32_t> floor;
        std::optional<int32_t> revoked;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Longest line the parser considers (an ID of 32 characters, a revision and the flag fit many times).
    static constexpr size_t MaxLineLength = 64;

    // Reads the text form. Lines that are not a record (invalid ID, revision outside 32 bits, flag other
    // than 0 or 1, stray characters, over-long lines) are skipped and counted in `skippedLines`; empty
    // lines are ignored. Two records of the same kind for one ID keep the higher revision.
    static CustomConfigurationState Parse(std::string_view text, size_t* skippedLines = nullptr);
    // The text form, IDs in ascending order, the floor before the revocation.
    std::string Format() const;

    // Raise the floor or the revocation of `id` to `revision`; true when that changed something. An
    // invalid ID is ignored.
    bool RecordInstalled(const std::string& id, int32_t revision);
    bool RecordRevoked(const std::string& id, int32_t revision);
    // Takes over every record of `other` that is higher than the one kept.
    void Merge(const CustomConfigurationState& other);

    std::optional<int32_t> Floor(const std::string& id) const;
    std::optional<int32_t> RevokedRevision(const std::string& id) const;
    // True when a configuration of `id` at `revision` is revoked (at or below the revoked revision).
    bool IsRevoked(const std::string& id, int32_t revision) const;
    // True when `revision` lies below the floor of `id`.
    bool IsBelowFloor(const std::string& id, int32_t revision) const;

    const std::map<std::string, Entry>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

    friend bool operator==(const CustomConfigurationState&, const CustomConfigurationState&) = default;

private:
    std::map<std::string, Entry> m_entries;
};

}  // namespace flcustomizable
