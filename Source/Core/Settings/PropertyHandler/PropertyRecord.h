#pragma once

#include <atomic>
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "Core/Settings/Properties/PropertyChangedBy.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/Properties/PropertySlots.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flsettings {

// The property handler's record of one property: its flags, its lock and its signals. A record exists for
// every registered name and, as an unregistered placeholder, for every name that was read or connected
// before its registration, so that connections made early survive the registration.
class PropertyRecord {
public:
    // Stores a value as the property's new value and raises the change signals (the interception slots'
    // way to store what they decide).
    using StoreAction = PropertyStoreAction;

    // The set-interception signal: called before a value is stored with (name, value, store action). A slot
    // answers whether it handled the write; the combined answer is the last slot's, nothing without slots.
    using InterceptSignal = boost::signals2::signal<bool(const std::wstring& name, const SettingValue& value,
                                                         const StoreAction& store)>;
    // The general change signal: (name, new value, who changed it) after every accepted write.
    using ValueSignal = boost::signals2::signal<void(const std::wstring& name, const SettingValue& value,
                                                     PropertyChangedBy changedBy)>;
    // The typed change signals: (name, the value held before the write).
    using IntSignal = boost::signals2::signal<void(const std::wstring& name, int32_t previous)>;
    using BoolSignal = boost::signals2::signal<void(const std::wstring& name, bool previous)>;
    using StringSignal =
        boost::signals2::signal<void(const std::wstring& name, const std::wstring& previous)>;
    // The enforced-state signal: (name, whether an enforced domain holds the property now).
    using EnforcedSignal = boost::signals2::signal<void(const std::wstring& name, bool enforced)>;

    // A placeholder record (not registered, flags 0).
    PropertyRecord() = default;
    PropertyRecord(PropertyFlags flags, bool registered) : m_flags(flags), m_registered(registered) {}

    PropertyRecord(const PropertyRecord&) = delete;
    PropertyRecord& operator=(const PropertyRecord&) = delete;

    PropertyFlags GetFlags() const noexcept { return m_flags.load(); }
    bool IsRegistered() const noexcept { return m_registered.load(); }

    // Registration: new flags, and the record counts as registered from now on.
    void MarkRegistered(PropertyFlags flags) noexcept {
        m_flags.store(flags);
        m_registered.store(true);
    }

    // The record's lock: held while a write stores its value, and by ForEachProperty with lockEach. It is
    // recursive so that a function called under it may write the same property. Signals are never raised
    // under it.
    std::recursive_mutex& Mutex() const noexcept { return m_mutex; }

    InterceptSignal& Intercept() noexcept { return m_intercept; }
    ValueSignal& ValueChanged() noexcept { return m_valueChanged; }
    IntSignal& IntChanged() noexcept { return m_intChanged; }
    BoolSignal& BoolChanged() noexcept { return m_boolChanged; }
    StringSignal& StringChanged() noexcept { return m_stringChanged; }
    EnforcedSignal& EnforcedChanged() noexcept { return m_enforcedChanged; }

private:
    std::atomic<PropertyFlags> m_flags{0};
    std::atomic<bool> m_registered{false};
    mutable std::recursive_mutex m_mutex;
    InterceptSignal m_intercept;
    ValueSignal m_valueChanged;
    IntSignal m_intChanged;
    BoolSignal m_boolChanged;
    StringSignal m_stringChanged;
    EnforcedSignal m_enforcedChanged;
};

}  // namespace flsettings
