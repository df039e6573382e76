#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"

namespace flcustomizable {
namespace {

struct Process {
    std::mutex mutex;
    // Everything recorded in this process or read from the storage so far.
    CustomConfigurationState known;
    CustomConfigurationRevocation::Storage storage;
};

Process& GetProcess() {
    static Process process;
    return process;
}

// The stored record taken into `known`; the merged view with the external revocations. Called under the
// mutex.
CustomConfigurationState Current(Process& process) {
    if (process.storage.load) {
        if (const std::optional<CustomConfigurationState> stored = process.storage.load()) {
            process.known.Merge(*stored);
        }
    }
    CustomConfigurationState current = process.known;
    if (process.storage.loadExternal) current.Merge(process.storage.loadExternal());
    return current;
}

// Applies `record` to the in-process state and to the stored one. Called under the mutex.
template <typename Record>
bool RecordAndStore(Process& process, const std::string& id, Record record) {
    if (!IsValidCustomConfigurationId(id)) return false;
    record(process.known);
    if (!process.storage.load || !process.storage.save) return true;
    const std::optional<CustomConfigurationState> stored = process.storage.load();
    if (!stored) {
        FL_LOG(LogLevelError,
               L"CustomConfigurationRevocation: the stored record cannot be read, the change holds in this "
               L"process only");
        return false;
    }
    CustomConfigurationState next = *stored;
    next.Merge(process.known);
    process.known.Merge(next);
    if (next == *stored) return true;
    if (!process.storage.save(next)) {
        FL_LOG(LogLevelError,
               L"CustomConfigurationRevocation: the record cannot be written, the change holds in this "
               L"process only");
        return false;
    }
    return true;
}

}  // namespace

void CustomConfigurationRevocation::SetStorage(Storage storage) {
    Process& process = GetProcess();
    std::lock_guard lock(process.mutex);
    process.storage = std::move(storage);
}

bool CustomConfigurationRevocation::Revoke(const std::string& id, int32_t revision) {
    Process& process = GetProcess();
    std::lock_guard lock(process.mutex);
    return RecordAndStore(process, id,
                          [&](CustomConfigurationState& state) { state.RecordRevoked(id, revision); });
}

bool CustomConfigurationRevocation::RecordInstalled(const std::string& id, int32_t revision) {
    Process& process = GetProcess();
    std::lock_guard lock(process.mutex);
    return RecordAndStore(process, id,
                          [&](CustomConfigurationState& state) { state.RecordInstalled(id, revision); });
}

std::optional<int32_t> CustomConfigurationRevocation::RevokedRevision(const std::string& id) {
    Process& process = GetProcess();
    std::lock_guard lock(process.mutex);
    return Current(process).RevokedRevision(id);
}

bool CustomConfigurationRevocation::IsRevoked(const std::string& id, int32_t revision) {
    const std::optional<int32_t> revoked = RevokedRevision(id);
    return revoked && revision <= *revoked;
}

std::optional<int32_t> CustomConfigurationRevocation::Floor(const std::string& id) {
    Process& process = GetProcess();
    std::lock_guard lock(process.mutex);
    return Current(process).Floor(id);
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
    Process& process = GetProcess();
    std::lock_guard lock(process.mutex);
    process.known = CustomConfigurationState();
    process.storage = Storage();
}

}  // namespace flcustomizable
