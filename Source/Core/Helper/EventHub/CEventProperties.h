#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Core/Helper/EventHub/CEventValue.h"
#include "Core/Helper/EventHub/IEventValue.h"

namespace flshared {

// The property bag of one event: typed values under integer ids, in id order. It is filled by the raising
// side and handed to the receivers as a shared pointer to a constant bag, so it needs no lock.
class CEventProperties {
public:
    using ValuePtr = std::shared_ptr<const IEventValue>;

    CEventProperties() = default;

    // A new, empty bag ready to be filled and raised.
    [[nodiscard]] static std::shared_ptr<CEventProperties> Init();

    // Each stores a new value of its kind under the id, replacing any value already there, and returns
    // true.
    bool SetBool(int id, bool value);
    bool SetInt(int id, int32_t value);
    bool SetInt64(int id, int64_t value);
    bool SetString(int id, const std::wstring& value);
    bool SetUInt(int id, uint32_t value);

    // The same, with the kind chosen by the value's type.
    bool Set(int id, bool value) { return SetBool(id, value); }
    bool Set(int id, int32_t value) { return SetInt(id, value); }
    bool Set(int id, int64_t value) { return SetInt64(id, value); }
    bool Set(int id, uint32_t value) { return SetUInt(id, value); }
    bool Set(int id, const std::wstring& value) { return SetString(id, value); }
    bool Set(int id, const wchar_t* value) { return SetString(id, value); }
    // A narrow text would silently become a bool.
    bool Set(int id, const char* value) = delete;

    bool Contains(int id) const;
    // The value under the id, or an empty pointer.
    ValuePtr GetValue(int id) const;

    // The value under the id when it is of the getter's kind; otherwise (also when the id is missing) 0,
    // false or an empty text.
    int32_t GetInt(int id) const;
    int64_t GetInt64(int id) const;
    uint32_t GetUInt(int id) const;
    bool GetBool(int id) const;
    std::wstring GetString(int id) const;

    std::size_t Size() const noexcept { return m_values.size(); }
    const std::map<int, ValuePtr>& Values() const noexcept { return m_values; }

private:
    template <class Value>
    typename Value::value_type Get(int id) const;

    std::map<int, ValuePtr> m_values;
};

// The name the receivers of events use for the property bag.
using EventValueMap = CEventProperties;

}  // namespace flshared
