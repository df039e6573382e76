#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/Settings/Properties/PropertyChangedBy.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValue/SettingValue.h"

// The callables that the settings store calls: the slots of a property's signals and the visitor of a walk
// over all properties. The store, the settings interface and the settings objects share these types.
namespace flsettings {

// Stores the given value as the property's value and raises its change signals (the ordinary store,
// handed to an interceptor so it can store what it decides).
using PropertyStoreAction = std::function<void(const SettingValue& value)>;

// Set interception: called before a value is stored, with the name, the value to be written and the store
// action. Answers whether it accepted the write; once a slot answered, the slots have handled the write and
// the ordinary store does not run.
using PropertyInterceptSlot = std::function<bool(const std::wstring& name, const SettingValue& value,
                                                 const PropertyStoreAction& store)>;

// General change signal: every accepted write of any kind, with the new value.
using PropertyValueChangedSlot = std::function<void(const std::wstring& name, const SettingValue& value)>;

// Typed change signals: after a write they carry the value the property held before it; with notifyNow the
// current value.
using PropertyIntChangedSlot = std::function<void(const std::wstring& name, int32_t value)>;
using PropertyBoolChangedSlot = std::function<void(const std::wstring& name, bool value)>;
using PropertyStringChangedSlot = std::function<void(const std::wstring& name, const std::wstring& value)>;

// Enforced state: whether a policy domain holds a value for the property.
using PropertyEnforcedChangedSlot = std::function<void(const std::wstring& name, bool enforced)>;

// Change with its source: the new value and who changed it (with notifyNow the current value and Logic).
using PropertyChangedWithFlagSlot =
    std::function<void(const std::wstring& name, const SettingValue& value, PropertyChangedBy changedBy)>;
// The same subscription for callables that only want the change source.
using PropertyChangedBySlot = std::function<void(PropertyChangedBy changedBy)>;

// A subscription that only wants to know that the property changed.
using PropertyChangedNotifySlot = std::function<void()>;

// Visitor of a walk over all registered properties: name, registered flags, effective value.
using PropertyVisitor =
    std::function<void(const std::wstring& name, PropertyFlags flags, const SettingValue& value)>;

}  // namespace flsettings
