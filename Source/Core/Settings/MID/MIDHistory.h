#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace flmid {

// The machine identifiers of every MID version the client can compute, by version. A value type: copies
// are independent.
class MIDHistory {
public:
    MIDHistory() = default;
    explicit MIDHistory(std::map<int32_t, std::wstring> identifiers);

    // Stores (or replaces) the identifier of a version.
    void SetMID(int32_t version, const std::wstring& identifier);
    // The identifier of the version; throws MIDHistoryNotFoundException when none is stored.
    const std::wstring& GetMID(int32_t version) const;
    bool HasMID(int32_t version) const;
    // Every stored identifier in ascending version order. Logs "midVersions incomplete" when a version from
    // 0 to the highest supported one has no entry.
    std::vector<std::wstring> GetAllMIDs() const;
    // The identifiers in ascending version order joined by "|".
    std::wstring ToString() const;
    bool IsEmpty() const { return m_identifiers.empty(); }

private:
    std::map<int32_t, std::wstring> m_identifiers;
};

}  // namespace flmid
