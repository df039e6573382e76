#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "Core/Settings/SettingValue/SettingValue.h"

namespace flsettings {

// The name of the domain that holds the registered defaults; it is the first of the handler's ordinary list.
inline constexpr wchar_t DefaultDomainName[] = L"Default Domain";
// The name of the enforced domain that the policy loader fills.
inline constexpr wchar_t PolicyDomainName[] = L"Policy";
// The name of the handler's persistent (stored) domain.
inline constexpr wchar_t PersistentDomainName[] = L"Persistent Domain";

// A named set of property values: the registered defaults, an enforced (policy) domain, or the values kept
// in a storage. Any thread may use it; every operation takes the domain's own lock.
class SettingsDomain {
public:
    using ValueMap = std::map<std::wstring, SettingValue>;

    explicit SettingsDomain(std::wstring name, ValueMap values = {});
    virtual ~SettingsDomain();

    SettingsDomain(const SettingsDomain&) = delete;
    SettingsDomain& operator=(const SettingsDomain&) = delete;

    const std::wstring& GetName() const noexcept { return m_name; }

    // The value held for the property; nothing when the domain holds none (an undefined value counts as
    // none).
    std::optional<SettingValue> FindValue(const std::wstring& name) const;
    bool HasValue(const std::wstring& name) const;

    // Holds the value for the property; an undefined value removes it.
    void PutValue(const std::wstring& name, const SettingValue& value);
    // Forgets the property's value; false when the domain held none.
    bool RemoveValue(const std::wstring& name);

    // A copy of every value, in name order.
    ValueMap GetValues() const;
    // Replaces every value at once (undefined values are dropped).
    void ReplaceValues(ValueMap values);
    bool IsEmpty() const;

private:
    const std::wstring m_name;
    mutable std::mutex m_mutex;
    ValueMap m_values;
};

}  // namespace flsettings
