#include "Core/Helper/EventHub/CEventProperties.h"

namespace flshared {

std::shared_ptr<CEventProperties> CEventProperties::Init() { return std::make_shared<CEventProperties>(); }

bool CEventProperties::SetBool(int id, bool value) {
    m_values[id] = std::make_shared<CEventValueBool>(value);
    return true;
}

bool CEventProperties::SetInt(int id, int32_t value) {
    m_values[id] = std::make_shared<CEventValueInt>(value);
    return true;
}

bool CEventProperties::SetInt64(int id, int64_t value) {
    m_values[id] = std::make_shared<CEventValueInt64>(value);
    return true;
}

bool CEventProperties::SetString(int id, const std::wstring& value) {
    m_values[id] = std::make_shared<CEventValueString>(value);
    return true;
}

bool CEventProperties::SetUInt(int id, uint32_t value) {
    m_values[id] = std::make_shared<CEventValueUInt>(value);
    return true;
}

bool CEventProperties::Contains(int id) const { return m_values.find(id) != m_values.end(); }

CEventProperties::ValuePtr CEventProperties::GetValue(int id) const {
    const auto it = m_values.find(id);
    return it == m_values.end() ? ValuePtr() : it->second;
}

template <class Value>
typename Value::value_type CEventProperties::Get(int id) const {
    const auto it = m_values.find(id);
    if (it != m_values.end() && it->second) {
        if (const auto* value = dynamic_cast<const Value*>(it->second.get())) return value->GetValue();
    }
    return typename Value::value_type();
}

int32_t CEventProperties::GetInt(int id) const { return Get<CEventValueInt>(id); }
int64_t CEventProperties::GetInt64(int id) const { return Get<CEventValueInt64>(id); }
uint32_t CEventProperties::GetUInt(int id) const { return Get<CEventValueUInt>(id); }
bool CEventProperties::GetBool(int id) const { return Get<CEventValueBool>(id); }
std::wstring CEventProperties::GetString(int id) const { return Get<CEventValueString>(id); }

}  // namespace flshared
