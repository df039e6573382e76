#include "Core/Settings/MID/MIDHistory.h"

#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/MID/IMID.h"
#include "Core/Settings/MID/MIDHistoryNotFoundException.h"

namespace flmid {

MIDHistory::MIDHistory(std::map<int32_t, std::wstring> identifiers) : m_identifiers(std::move(identifiers)) {}

void MIDHistory::SetMID(int32_t version, const std::wstring& identifier) {
    m_identifiers[version] = identifier;
}

const std::wstring& MIDHistory::GetMID(int32_t version) const {
    const auto it = m_identifiers.find(version);
    if (it == m_identifiers.end()) throw MIDHistoryNotFoundException(version);
    return it->second;
}

bool MIDHistory::HasMID(int32_t version) const { return m_identifiers.count(version) != 0; }

std::vector<std::wstring> MIDHistory::GetAllMIDs() const {
    for (int32_t version = 0; version <= IMID::MaxSupportedMIDVersion; ++version) {
        if (!HasMID(version)) {
            LogText(L"midVersions incomplete", 300);
            break;
        }
    }
    std::vector<std::wstring> all;
    all.reserve(m_identifiers.size());
    for (const auto& [version, identifier] : m_identifiers) all.push_back(identifier);
    return all;
}

std::wstring MIDHistory::ToString() const {
    std::wstring text;
    bool first = true;
    for (const auto& [version, identifier] : m_identifiers) {
        if (!first) text += L'|';
        first = false;
        text += identifier;
    }
    return text;
}

}  // namespace flmid
