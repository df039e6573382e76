#include "Core/Settings/CustomConfiguration/CustomConfigurationState.h"

#include <algorithm>
#include <charconv>

#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"

namespace flcustomizable {
namespace {

// Raises `kept` to `revision`; true when it changed.
bool Raise(std::optional<int32_t>& kept, int32_t revision) {
    if (kept && *kept >= revision) return false;
    kept = revision;
    return true;
}

// One line "<ID>:<revision>:<0|1>"; false for anything else.
bool ParseLine(std::string_view line, std::string& id, int32_t& revision, bool& revoked) {
    if (line.size() > CustomConfigurationState::MaxLineLength) return false;
    const size_t first = line.find(':');
    if (first == std::string_view::npos) return false;
    const size_t second = line.find(':', first + 1);
    if (second == std::string_view::npos || second + 2 != line.size()) return false;
    id.assign(line.substr(0, first));
    if (!IsValidCustomConfigurationId(id)) return false;
    const char* begin = line.data() + first + 1;
    const char* end = line.data() + second;
    // Only a plain decimal number: no sign but a leading minus, no leading zeros but for 0 itself.
    if (begin == end) return false;
    const char* digits = *begin == '-' ? begin + 1 : begin;
    if (digits == end || (*digits == '0' && digits + 1 != end)) return false;
    const auto [ptr, error] = std::from_chars(begin, end, revision);
    if (error != std::errc() || ptr != end) return false;
    if (revision == 0 && begin != digits) return false;  // "-0"
    const char flag = line[second + 1];
    if (flag != '0' && flag != '1') return false;
    revoked = flag == '1';
    return true;
}

}  // namespace

CustomConfigurationState CustomConfigurationState::Parse(std::string_view text, size_t* skippedLines) {
    CustomConfigurationState state;
    size_t skipped = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        std::string id;
        int32_t revision = 0;
        bool revoked = false;
        if (!ParseLine(line, id, revision, revoked)) {
            ++skipped;
            continue;
        }
        if (revoked) {
            state.RecordRevoked(id, revision);
        } else {
            state.RecordInstalled(id, revision);
        }
    }
    if (skippedLines != nullptr) *skippedLines = skipped;
    return state;
}

std::string CustomConfigurationState::Format() const {
    std::string text;
    for (const auto& [id, entry] : m_entries) {
        if (entry.floor) text += id + ':' + std::to_string(*entry.floor) + ":0\n";
        if (entry.revoked) text += id + ':' + std::to_string(*entry.revoked) + ":1\n";
    }
    return text;
}

bool CustomConfigurationState::RecordInstalled(const std::string& id, int32_t revision) {
    if (!IsValidCustomConfigurationId(id)) return false;
    return Raise(m_entries[id].floor, revision);
}

bool CustomConfigurationState::RecordRevoked(const std::string& id, int32_t revision) {
    if (!IsValidCustomConfigurationId(id)) return false;
    return Raise(m_entries[id].revoked, revision);
}

void CustomConfigurationState::Merge(const CustomConfigurationState& other) {
    for (const auto& [id, entry] : other.m_entries) {
        Entry& kept = m_entries[id];
        if (entry.floor) Raise(kept.floor, *entry.floor);
        if (entry.revoked) Raise(kept.revoked, *entry.revoked);
    }
}

std::optional<int32_t> CustomConfigurationState::Floor(const std::string& id) const {
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? std::nullopt : found->second.floor;
}

std::optional<int32_t> CustomConfigurationState::RevokedRevision(const std::string& id) const {
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? std::nullopt : found->second.revoked;
}

bool CustomConfigurationState::IsRevoked(const std::string& id, int32_t revision) const {
    const std::optional<int32_t> revoked = RevokedRevision(id);
    return revoked && revision <= *revoked;
}

bool CustomConfigurationState::IsBelowFloor(const std::string& id, int32_t revision) const {
    const std::optional<int32_t> floor = Floor(id);
    return floor && revision < *floor;
}

}  // namespace flcustomizable
