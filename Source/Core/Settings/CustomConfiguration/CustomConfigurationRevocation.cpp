#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"

namespace flcustomizable {
namespace {

struct State {
    std::mutex mutex;
    std::map<std::string, int32_t> entries;
    CustomConfigurationRevocation::Load load;
    CustomConfigurationRevocation::Save save;
};

State& GetState() {
    static State state;
    return state;
}

std::map<std::string, int32_t> CurrentEntries(State& state) {
    if (state.load) return CustomConfigurationRevocation::Parse(state.load());
    return state.entries;
}

}  // namespace

void CustomConfigurationRevocation::SetStorage(Load load, Save save) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.load = std::move(load);
    state.save = std::move(save);
}

void CustomConfigurationRevocation::Revoke(const std::string& id, int32_t revision) {
    if (!IsValidCustomConfigurationId(id)) return;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::map<std::string, int32_t> entries = CurrentEntries(state);
    const auto found = entries.find(id);
    if (found != entries.end() && found->second >= revision) return;
    entries[id] = revision;
    state.entries = entries;
    if (state.save) state.save(Format(entries));
}

std::optional<int32_t> CustomConfigurationRevocation::RevokedRevision(const std::string& id) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    const std::map<std::string, int32_t> entries = CurrentEntries(state);
    const auto found = entries.find(id);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

bool CustomConfigurationRevocation::IsRevoked(const std::string& id, int32_t revision) {
    const std::optional<int32_t> revoked = RevokedRevision(id);
    return revoked && revision <= *revoked;
}

std::wstring CustomConfigurationRevocation::Format(const std::map<std::string, int32_t>& entries) {
    std::string text;
    for (const auto& [id, revision] : entries) {
        if (!text.empty()) text += ';';
        text += id + ':' + std::to_string(revision);
    }
    return flstd::Utf8ToWide(text);
}

std::map<std::string, int32_t> CustomConfigurationRevocation::Parse(const std::wstring& text) {
    std::map<std::string, int32_t> entries;
    const std::string narrow = flstd::WideToUtf8(text);
    size_t start = 0;
    while (start <= narrow.size()) {
        size_t end = narrow.find(';', start);
        if (end == std::string::npos) end = narrow.size();
        const std::string entry = narrow.substr(start, end - start);
        const size_t colon = entry.find(':');
        if (colon != std::string::npos) {
            const std::string id = entry.substr(0, colon);
            int32_t revision = 0;
            const char* first = entry.data() + colon + 1;
            const char* last = entry.data() + entry.size();
            const auto [ptr, error] = std::from_chars(first, last, revision);
            if (IsValidCustomConfigurationId(id) && error == std::errc() && ptr == last && first != last) {
                const auto [stored, inserted] = entries.emplace(id, revision);
                if (!inserted) stored->second = std::max(stored->second, revision);
            }
        }
        start = end + 1;
    }
    return entries;
}

void CustomConfigurationRevocation::ResetForTests() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.entries.clear();
    state.load = nullptr;
    state.save = nullptr;
}

}  // namespace flcustomizable
