#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Settings/Properties/PropertyChangedBy.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/Properties/PropertySlots.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flsettings {

class SettingsDomain;

// The settings domains other than the one holding the registered defaults.
using SettingsDomainList = std::vector<std::shared_ptr<SettingsDomain>>;

// The interface through which every component reads, writes and watches named settings. Names are wide
// strings; a backslash separates a group from the key inside it ("MultiMedia\VideoSrc\Mac").
//
// A read gives the effective value: the value of the first enforced (policy) domain that holds one, else
// the stored value, else the registered default, else the undefined value. A typed read of a value of
// another kind gives 0, false, an empty text or an empty byte array and logs "<Getter> failed for <name>"
// at level 300; the vector reads give an empty vector without a line.
//
// Every Connect returns the signal's connection. Dropping it does not disconnect: a subscription ends by
// disconnecting, through a scoped connection or by tracking a weak owner. Slots run on the thread that
// wrote the setting; with notifyNow the slot is also called once at once, on the connecting thread, with the
// current value. Any thread may call every operation, and slots may read and write settings.
//
// Some operations have convenience forms that are not virtual; a class implementing the interface brings
// them into scope with `using ISettings::<name>;` where it overrides the virtual form.
class ISettings {
public:
    virtual ~ISettings() = default;

    // --- Subscriptions ---------------------------------------------------------------------------------

    // Set interception: the slot is called before a value of the property is stored, with the name, the
    // value and the action that stores it (and raises the change signals). When a slot answers, the slots
    // handled the write: the ordinary store runs only when none answered.
    virtual boost::signals2::connection ConnectPropertySignal(const std::wstring& name,
                                                              PropertyInterceptSlot slot) = 0;

    // General change signal: after every accepted write of any kind, with the new value.
    virtual boost::signals2::connection ConnectValueChanged(const std::wstring& name,
                                                            PropertyValueChangedSlot slot,
                                                            bool notifyNow) = 0;
    boost::signals2::connection ConnectValueChanged(const std::wstring& name, PropertyChangedNotifySlot slot,
                                                    bool notifyNow);

    // Typed change signals: after each write of the property they carry the value it held before the write;
    // with notifyNow the slot first gets the current value.
    virtual boost::signals2::connection ConnectIntChanged(const std::wstring& name,
                                                          PropertyIntChangedSlot slot, bool notifyNow) = 0;
    virtual boost::signals2::connection ConnectBoolChanged(const std::wstring& name,
                                                           PropertyBoolChangedSlot slot, bool notifyNow) = 0;
    virtual boost::signals2::connection ConnectStringChanged(const std::wstring& name,
                                                             PropertyStringChangedSlot slot,
                                                             bool notifyNow) = 0;

    // Enforced state: told when a policy starts or stops holding the property; notifyNow gives the current
    // state at once.
    virtual boost::signals2::connection ConnectEnforcedChanged(const std::wstring& name,
                                                               PropertyEnforcedChangedSlot slot,
                                                               bool notifyNow) = 0;

    // Change with its source: after each change, with the new value and who changed it; notifyNow calls
    // the slot at once with the current value and Logic.
    virtual boost::signals2::connection ConnectPropertySignalWithFlag(const std::wstring& name,
                                                                      PropertyChangedWithFlagSlot slot,
                                                                      bool notifyNow) = 0;
    boost::signals2::connection ConnectPropertySignalWithFlag(const std::wstring& name,
                                                              PropertyChangedBySlot slot, bool notifyNow);
    boost::signals2::connection ConnectPropertySignalWithFlag(const std::wstring& name,
                                                              PropertyChangedNotifySlot slot, bool notifyNow);

    // Two subscriptions with the same behaviour, for callers that keep one per key: the callable is told
    // after each change of the property (and at once with notifyNow).
    virtual boost::signals2::connection ConnectSettingChanged(const std::wstring& name,
                                                              PropertyChangedNotifySlot slot,
                                                              bool notifyNow) = 0;
    virtual boost::signals2::connection ConnectSettingChangedSecond(const std::wstring& name,
                                                                    PropertyChangedNotifySlot slot,
                                                                    bool notifyNow) = 0;

    // --- Writes -----------------------------------------------------------------------------------------

    // Sets the value through the persistent storage: the option (the flag byte of the inter-process
    // containers) and the change source are passed on. An enforced property is not changed (the store logs
    // "PropertyHandler tried to change enforced property '<name>'" at level 300). The change signals are
    // raised also when the value did not change.
    virtual void SetValue(const std::wstring& name, const SettingValue& value, int32_t option,
                          PropertyChangedBy changedBy) = 0;

    // SetValue with option 0 and change source Logic; an empty name does nothing.
    virtual void SetValueByLogic(const std::wstring& name, const SettingValue& value) = 0;

    // A write asked for by another process: the name, the value the sender believed current (may be
    // undefined) and the new value. An empty name does nothing and an enforced property is not changed;
    // settings objects may add rules of their own (e.g. compare the previous value).
    virtual void SetRemoteableValue(const std::wstring& name, const SettingValue& previousValue,
                                    const SettingValue& value) = 0;

    // --- Reads ------------------------------------------------------------------------------------------

    // The first value along the ordinary domain list (the registered default first), ignoring the stored
    // and the enforced values.
    virtual SettingValue LookupPropertyEntry(const std::wstring& name) const = 0;
    // The registered flag word; 0 for an unknown name.
    virtual PropertyFlags GetPropertyAttribute(const std::wstring& name) const = 0;
    // The effective value (undefined for an unknown name).
    virtual SettingValue GetValue(const std::wstring& name) const = 0;

    // Typed reads ("GetString failed for <name>", "GetInt failed for <name>", ... on a value of another
    // kind).
    virtual std::wstring GetString(const std::wstring& name) const = 0;
    virtual int32_t GetInt(const std::wstring& name) const = 0;
    virtual int32_t GetIntValue(const std::wstring& name) const = 0;
    virtual int64_t GetInt64(const std::wstring& name) const = 0;
    virtual int64_t GetInt64Value(const std::wstring& name) const = 0;
    virtual double GetDouble(const std::wstring& name) const = 0;
    virtual bool GetBool(const std::wstring& name) const = 0;
    // The byte array (length, shared bytes); logs "GetByteArrayPtrTuple failed for <name>" on another kind.
    virtual flstd::ByteArrayTuple GetByteArray(const std::wstring& name) const = 0;

    // Vector reads: the value when it holds that vector, else an empty vector (no log line).
    virtual std::vector<int32_t> GetIntVector(const std::wstring& name) const = 0;
    virtual std::vector<int64_t> GetInt64Vector(const std::wstring& name) const = 0;
    virtual std::vector<std::wstring> GetStringVector(const std::wstring& name) const = 0;
    virtual std::vector<bool> GetBoolVector(const std::wstring& name) const = 0;
    virtual std::vector<flstd::ByteArrayTuple> GetByteArrayVector(const std::wstring& name) const = 0;

    // Other names of the same reads.
    int32_t GetInt32(const std::wstring& name) const { return GetInt(name); }
    // The int read seen as unsigned (the same bits).
    uint32_t GetUIntValue(const std::wstring& name) const { return static_cast<uint32_t>(GetIntValue(name)); }
    std::vector<int32_t> GetIntList(const std::wstring& name) const { return GetIntVector(name); }
    std::vector<std::wstring> GetStringList(const std::wstring& name) const { return GetStringVector(name); }

    // --- Properties and domains -------------------------------------------------------------------------

    // The name is registered (a property that was only read or connected before is not).
    virtual bool IsRegistered(const std::wstring& name) const = 0;
    // An enforced (policy) domain holds a value for the property.
    virtual bool IsEnforced(const std::wstring& name) const = 0;
    // At least one enforced domain exists.
    virtual bool HasEnforcedDomains() const = 0;
    // Every domain but "Default Domain".
    virtual SettingsDomainList GetNonDefaultDomains() const = 0;

    // Calls the visitor once for every registered property, in name order, with its registered flags and
    // its effective value; with lockEach the property's lock is held during its call.
    virtual void ApplyPropertyContainer(const PropertyVisitor& visitor, bool lockEach) const = 0;

    // "MachineSettings", "UserSettings" or "UnknownSettings" after the persistent storage's kind.
    virtual std::wstring GetSettingsKindName() const = 0;

    // The cached values of "ClientID" and "Version", read without touching the domains.
    virtual int32_t GetCachedClientId() const = 0;
    virtual std::wstring GetCachedVersion() const = 0;
    // Other names of the cached reads.
    int32_t GetOwnClientID() const { return GetCachedClientId(); }
    std::wstring GetVersionText() const { return GetCachedVersion(); }
};

}  // namespace flsettings
