#include "Platform/Localization/StringTable.h"

#include <map>
#include <mutex>

namespace flplatform {
namespace {

std::map<std::string, std::string> BuiltInEntries() {
    return {
        {"IDS_CONSOLE_URL_PREFIX", "https://console%1%.example.test/"},
    };
}

struct Table {
    std::mutex mutex;
    std::map<std::string, std::string> entries = BuiltInEntries();
};

Table& TheTable() {
    // Never destroyed, so lookups from threads that outlive static destruction stay valid.
    static Table* const table = new Table();
    return *table;
}

}  // namespace

std::string StringTable::Lookup(const std::string& textId) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto found = table.entries.find(textId);
    return found != table.entries.end() ? found->second : textId;
}

void StringTable::SetEntryForTests(const std::string& textId, const std::string& text) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.entries[textId] = text;
}

void StringTable::RemoveEntryForTests(const std::string& textId) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.entries.erase(textId);
}

void StringTable::ResetForTests() {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.entries = BuiltInEntries();
}

}  // namespace flplatform
