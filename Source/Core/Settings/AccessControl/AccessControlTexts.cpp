#include "Core/Settings/AccessControl/AccessControlTexts.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "Application/Translation/TranslateString.h"

namespace flshared {

namespace {

const wchar_t* const InvalidType = L"Invalid access control type (out of range)";
const wchar_t* const InvalidValue = L"Invalid access value";
const wchar_t* const InvalidSubject = L"Invalid access control subject (out of range)";

constexpr std::array<const wchar_t*, 11> TypeNames = {
    L"Full Access",
    L"Confirm all",
    L"View and show",
    L"Custom settings",
    L"Presentation",
    L"File transfer full access",
    L"File transfer confirm all",
    L"VPN full access",
    L"VPN confirm all",
    L"Undefined access control type",
    L"Deny access",
};

constexpr std::array<const wchar_t*, 3> ValueNames = {L"Allowed", L"After confirmation", L"Denied"};

constexpr std::array<const wchar_t*, 15> SubjectNames = {
    L"File transfer access",
    L"Remote control access",
    L"Disable remote input",
    L"Change sides allowed",
    L"Control remote FL",
    L"Allow VPN",
    L"Allow partner to view desktop",
    L"Allow presenter handover",
    L"Share my files",
    L"Share files with me",
    L"Change direction ask network only",
    L"Print on remote printer",
    L"Print on my printer",
    L"Allow recording",
    L"Execute scripts",
};

// The translated tables. A rebuild replaces the whole set; readers keep the set they took.
struct TextTables {
    std::wstring notSupported;
    std::map<int32_t, std::wstring> values;
    std::map<uint32_t, std::wstring> types;
    std::map<uint32_t, std::wstring> subjects;
};

std::mutex g_tablesMutex;
std::shared_ptr<const TextTables> g_tables;

std::shared_ptr<const TextTables> BuildTables() {
    auto tables = std::make_shared<TextTables>();
    tables->notSupported = TranslateString("IDS_ACCESS_CONTROL_NOT_SUPPORTED");
    tables->values[0] = TranslateString("IDS_ACCESS_FULLACCESS");
    tables->values[1] = TranslateString("IDS_ACCESS_CONFIRMALL");
    tables->values[2] = TranslateString("IDS_ACCESS_DENYALL");
    for (uint32_t type = 0; type < TypeNames.size(); ++type) tables->types[type] = TypeNames[type];
    for (uint32_t subject = 0; subject < SubjectNames.size(); ++subject)
        tables->subjects[subject] = SubjectNames[subject];
    return tables;
}

std::shared_ptr<const TextTables> Tables() {
    std::lock_guard lock(g_tablesMutex);
    if (!g_tables) g_tables = BuildTables();
    return g_tables;
}

}  // namespace

std::wstring AccessControlTypeToString(uint32_t type) {
    return type < TypeNames.size() ? TypeNames[type] : InvalidType;
}

std::wstring AccessValueToString(std::optional<int32_t> value) {
    if (!value) return L"Not Supported";
    if (*value >= 0 && static_cast<size_t>(*value) < ValueNames.size()) return ValueNames[*value];
    return InvalidValue;
}

std::wstring AccessControlSubjectToString(uint32_t subject) {
    return subject < SubjectNames.size() ? SubjectNames[subject] : InvalidSubject;
}

std::wstring AccessValueToTextId(bool supported, int32_t value) {
    const auto tables = Tables();
    if (!supported) return tables->notSupported;
    const auto found = tables->values.find(value);
    return found != tables->values.end() ? found->second : InvalidValue;
}

std::wstring AccessControlTypeToText(uint32_t type) {
    const auto tables = Tables();
    const auto found = tables->types.find(type);
    return found != tables->types.end() ? found->second : InvalidType;
}

std::wstring AccessControlSubjectToText(uint32_t subject) {
    const auto tables = Tables();
    const auto found = tables->subjects.find(subject);
    return found != tables->subjects.end() ? found->second : InvalidSubject;
}

void InitializeAccessControlTexts() {
    auto tables = BuildTables();
    std::lock_guard lock(g_tablesMutex);
    g_tables = std::move(tables);
}

void ResetAccessControlTextsForTests() {
    std::lock_guard lock(g_tablesMutex);
    g_tables.reset();
}

}  // namespace flshared
