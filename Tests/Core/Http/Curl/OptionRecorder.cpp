#include "OptionRecorder.h"

namespace fltest {

CURLcode OptionRecorder::OnSetOption(CURLoption /*option*/, const char* name,
                                     const flhttp::CurlOptionValue& value) {
    m_entries.push_back({name, value});
    const auto refusal = m_refusals.find(name);
    return refusal == m_refusals.end() ? CURLE_OK : refusal->second;
}

std::optional<flhttp::CurlOptionValue> OptionRecorder::Find(const std::string& name) const {
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->name == name) return entry->value;
    }
    return std::nullopt;
}

int OptionRecorder::IndexOf(const std::string& name) const {
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        if (m_entries[index].name == name) return static_cast<int>(index);
    }
    return -1;
}

std::vector<std::string> OptionRecorder::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries) names.push_back(entry.name);
    return names;
}

}  // namespace fltest
