#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Core/Helper/EventHub/IEventValue.h"

namespace flshared {

// An event value of one kind: the kind tag and the value, fixed at construction.
template <class T, int Kind>
class CEventValue final : public IEventValue {
public:
    using value_type = T;
    static constexpr int kKind = Kind;

    explicit CEventValue(T value) : IEventValue(Kind), m_value(std::move(value)) {}

    const T& GetValue() const noexcept { return m_value; }

private:
    T m_value;
};

using CEventValueBool = CEventValue<bool, IEventValue::KindBool>;
using CEventValueInt = CEventValue<int32_t, IEventValue::KindInt>;
using CEventValueInt64 = CEventValue<int64_t, IEventValue::KindInt64>;
using CEventValueString = CEventValue<std::wstring, IEventValue::KindString>;
using CEventValueUInt = CEventValue<uint32_t, IEventValue::KindUInt>;

}  // namespace flshared
