#include "Core/Settings/PropertyHandler/SettingsDomain.h"

#include <utility>

namespace flsettings {

SettingsDomain::SettingsDomain(std::wstring name, ValueMap values) : m_name(std::move(name)) {
    ReplaceValues(std::move(values));
}

SettingsDomain::~SettingsDomain() = default;

std::optional<SettingValue> SettingsDomain::FindValue(const std::wstring& name) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

bool SettingsDomain::HasValue(const std::wstring& name) const {
    std::lock_guard lock(m_mutex);
    return m_values.count(name) != 0;
}

void SettingsDomain::PutValue(const std::wstring& name, const SettingValue& value) {
    std::lock_guard lock(m_mutex);
    if (value.IsUndefined()) {
        m_values.erase(name);
    } else {
        m_values.insert_or_assign(name, value);
    }
}

bool SettingsDomain::RemoveValue(const std::wstring& name) {
    std::lock_guard lock(m_mutex);
    return m_values.erase(name) != 0;
}

SettingsDomain::ValueMap SettingsDomain::GetValues() const {
    std::lock_guard lock(m_mutex);
    return m_values;
}

void SettingsDomain::ReplaceValues(ValueMap values) {
    std::erase_if(values, [](const auto& entry) { return entry.second.IsUndefined(); });
    std::lock_guard lock(m_mutex);
    m_values = std::move(values);
}

bool SettingsDomain::IsEmpty() const {
    std::lock_guard lock(m_mutex);
    return m_values.empty();
}

}  // namespace flsettings
