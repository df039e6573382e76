#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Settings/Properties/PropertyChangedBy.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/Properties/PropertySlots.h"
#include "Core/Settings/PropertyHandler/PropertyRecord.h"
#include "Core/Settings/PropertyHandler/SettingsDomain.h"
#include "Core/Settings/PropertyHandler/SettingsDomainPersistent.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flsettings {

class IStorage;

// The settings store's property handler: the table of properties with their records and signals, the
// ordinary domain list (starting with "Default Domain", the registered defaults), the enforced (policy)
// domain list and the persistent domain over a storage.
//
// A property's effective value is the value of the first enforced domain that holds one; otherwise its
// stored value; otherwise the first value along the ordinary list; otherwise undefined.
//
// Any thread may call. One mutex guards the property table and the ordinary list, another the enforced
// list, and each record has its own lock. Signals are raised with none of them held, on the thread that
// wrote the value, so slots may read and write settings.
class PropertyHandler {
public:
    using DomainList = std::vector<std::shared_ptr<SettingsDomain>>;

    // The handler over the storage (it may be empty: the stored values then live in memory only) with the
    // given flags; isRoot tells that the process runs as the administrator.
    PropertyHandler(std::shared_ptr<IStorage> storage, PropertyFlags flags, bool isRoot);
    ~PropertyHandler();

    PropertyHandler(const PropertyHandler&) = delete;
    PropertyHandler& operator=(const PropertyHandler&) = delete;

    PropertyFlags GetFlags() const noexcept { return m_flags; }
    bool IsRoot() const noexcept { return m_isRoot; }

    // Registration and records.

    // Registers the property with its default (handed to "Default Domain"; an undefined default removes
    // it) and flags. Registering a name again, or a name that has a placeholder record, keeps the record and
    // its connections and replaces only its flags and default.
    void RegisterProperty(const std::wstring& name, const SettingValue& defaultValue, PropertyFlags flags);
    bool IsRegistered(const std::wstring& name) const;
    // The name's record; an unknown name gets an unregistered placeholder record that later registration
    // keeps.
    std::shared_ptr<PropertyRecord> FindOrCreateProperty(const std::wstring& name);
    // The registered flag word; 0 for a name that is not registered.
    PropertyFlags GetPropertyFlags(const std::wstring& name) const;

    // Reads.

    // The effective value (see above); skipStorage leaves the stored value out. Reading an unknown name
    // leaves a placeholder record for it.
    SettingValue GetValue(const std::wstring& name, bool skipStorage = false) const;
    // The first value along the ordinary domain list, read under its mutex.
    SettingValue GetValueLocked(const std::wstring& name) const;

    // Typed views of GetValue: the value when it holds that alternative; otherwise 0, false, "" or an empty
    // byte array, with the line "Get<Kind> failed for <name>" at level 300.
    int32_t GetInt(const std::wstring& name) const;
    bool GetBool(const std::wstring& name) const;
    std::wstring GetString(const std::wstring& name) const;
    double GetDouble(const std::wstring& name) const;
    int64_t GetInt64(const std::wstring& name) const;
    flstd::ByteArrayTuple GetByteArrayPtrTuple(const std::wstring& name) const;

    // Vector views of GetValue: the value when it holds that vector, else an empty vector (no line).
    std::vector<int32_t> GetIntVector(const std::wstring& name) const;
    std::vector<int64_t> GetInt64Vector(const std::wstring& name) const;
    std::vector<std::wstring> GetStringVector(const std::wstring& name) const;
    std::vector<bool> GetBoolVector(const std::wstring& name) const;
    std::vector<flstd::ByteArrayTuple> GetByteArrayVector(const std::wstring& name) const;

    // An enforced domain holds a value for the property (the property is enforced).
    bool HasValue(const std::wstring& name) const;
    // The enforced list is not empty.
    bool HasEnforcedDomains() const;
    // Every domain except "Default Domain": the rest of the ordinary list, the persistent domain, then the
    // enforced domains.
    DomainList FindNonDefaultDomains() const;

    // Calls the visitor for every registered property in name order with its flags and effective value;
    // with lockEach the record's lock is held during its call. Placeholders are skipped.
    void ForEachProperty(const PropertyVisitor& visitor, bool lockEach) const;

    // Writes.

    // Writes the value unless the property is enforced (then nothing changes and "PropertyHandler tried to
    // change enforced property '<name>'" is logged at 300). With interception slots connected they are
    // called first; once a slot answered, they handled the write. Otherwise the persistent domain stores the
    // value (storageData is what the storage keeps; an undefined storageData stores the value itself) and
    // the typed change signal of the value's kind, then the general change signal, are raised, also when
    // the value did not change. The option is passed through. Answers false when the write was refused, an
    // interceptor refused it, or the storage failed to keep it (the new value still takes effect in this
    // process then).
    bool SetProperty(const std::wstring& name, const SettingValue& value, const SettingValue& storageData,
                     int32_t option, PropertyChangedBy changedBy);
    // Lets the persistent domain prepare the value for its storage, then SetProperty with that data.
    bool SetValueThroughStorage(const std::wstring& name, const SettingValue& value, int32_t option,
                                PropertyChangedBy changedBy);

    // Persistent storage.

    // The storage becomes the persistent domain's and its values replace the stored ones (names that are
    // not registered are kept too, so a rewrite loses nothing; a registered property's value of another
    // kind is ignored with a line at 300). The change signals are raised, as changed by Logic, for every
    // name whose effective value changed. False, leaving everything as it was, when the storage cannot be
    // read.
    bool LoadFromStorage(std::shared_ptr<IStorage> storage, PropertyFlags flags);
    // The persistent domain's storage operation: synchronises the storage with its files (this process's
    // writes go out, other processes' writes come in and are loaded as LoadFromStorage does, with their
    // change signals). True on success (and for a handler without storage). The argument has no meaning yet.
    bool CallPersistentOperation(int32_t argument);
    // The persistent domain's storage; empty when there is none.
    std::shared_ptr<IStorage> GetPersistentStorage() const;
    const std::shared_ptr<SettingsDomainPersistent>& GetPersistentDomain() const noexcept {
        return m_persistent;
    }

    // Enforced domains.

    // Replaces the enforced domain of that name by one holding the values (an empty map removes the
    // domain; a new name is added at the end of the enforced list). The enforced-state signal is raised for
    // every name whose enforced state changed, and for a name that stays enforced with another value; for
    // every name whose effective value changed the change signals follow, as changed by Logic.
    void ReplaceEnforcedDomain(const std::wstring& domainName, const SettingsDomain::ValueMap& values);

    // Subscriptions. Each returns the connection of the record's signal; dropping it does not disconnect.
    // With notifyNow the slot is called once at once, on the calling thread, with the current value.

    // The set-interception signal.
    boost::signals2::connection ConnectChanged(const std::wstring& name, const PropertyInterceptSlot& slot);

    // The general change signal, with the change source. The slot may take (name, value, changedBy),
    // (name, value), (changedBy) or nothing; notifyNow passes the current value and Logic.
    boost::signals2::connection ConnectChangedWithFlag(const std::wstring& name,
                                                       const PropertyChangedWithFlagSlot& slot,
                                                       bool notifyNow);
    boost::signals2::connection ConnectChangedWithFlag(const std::wstring& name,
                                                       const PropertyValueChangedSlot& slot, bool notifyNow);
    boost::signals2::connection ConnectChangedWithFlag(const std::wstring& name,
                                                       const PropertyChangedBySlot& slot, bool notifyNow);
    boost::signals2::connection ConnectChangedWithFlag(const std::wstring& name,
                                                       const PropertyChangedNotifySlot& slot, bool notifyNow);

    // The typed change signals: after a write the slot gets the value held before it; with notifyNow the
    // current value read through the typed getter.
    boost::signals2::connection ConnectIntChanged(const std::wstring& name,
                                                  const PropertyIntChangedSlot& slot, bool notifyNow);
    boost::signals2::connection ConnectBoolChanged(const std::wstring& name,
                                                   const PropertyBoolChangedSlot& slot, bool notifyNow);
    boost::signals2::connection ConnectStringChanged(const std::wstring& name,
                                                     const PropertyStringChangedSlot& slot, bool notifyNow);

    // The enforced-state signal; notifyNow tells whether an enforced domain holds a value now.
    boost::signals2::connection ConnectEnforcedChanged(const std::wstring& name,
                                                       const PropertyEnforcedChangedSlot& slot,
                                                       bool notifyNow);

    // The signals a subscription can name.
    enum class SignalKind : int32_t { Value = 0, Int = 1, Bool = 2, String = 3, Enforced = 4 };
    // What notifyNow hands a new slot of that signal: the effective value (Value), the typed getter's value
    // (Int, Bool, String; logged as the getter logs) or the enforced state (Enforced, a bool). Another kind
    // throws flstd::CException "Unknown function to trigger".
    SettingValue GetTriggerValue(SignalKind kind, const std::wstring& name) const;

private:
    // The record of a name, or nothing; EnsureProperty inserts a placeholder for an unknown name.
    std::shared_ptr<PropertyRecord> FindProperty(const std::wstring& name) const;
    std::shared_ptr<PropertyRecord> EnsureProperty(const std::wstring& name) const;
    // Every record, in name order (registered ones only when asked).
    std::vector<std::pair<std::wstring, std::shared_ptr<PropertyRecord>>> SnapshotRecords(
        bool registeredOnly) const;
    DomainList SnapshotEnforced() const;
    std::optional<SettingValue> FindEnforcedValue(const std::wstring& name) const;

    // Stores under the record's lock (unless the property is enforced meanwhile), then raises the change
    // signals without it.
    bool StoreAndSignal(const std::wstring& name, const std::shared_ptr<PropertyRecord>& record,
                        const SettingValue& value, const SettingValue& storageData,
                        PropertyChangedBy changedBy);
    // The typed signal of the new value's kind with the previous value, then the general signal.
    static void EmitChange(const std::wstring& name, PropertyRecord& record, const SettingValue& previous,
                           const SettingValue& value, PropertyChangedBy changedBy);
    void LogEnforcedWrite(const std::wstring& name) const;

    const PropertyFlags m_flags;
    const bool m_isRoot;

    // Guards the property table and the ordinary list.
    mutable flplatform::AnnotatedMutex m_mutex{"PropertyHandler"};
    mutable std::map<std::wstring, std::shared_ptr<PropertyRecord>> m_properties FL_GUARDED_BY(m_mutex);
    DomainList m_domains FL_GUARDED_BY(m_mutex);
    // Set once by the constructor; the domain guards its values itself.
    const std::shared_ptr<SettingsDomain> m_defaultDomain;

    // Guards the enforced list.
    mutable flplatform::AnnotatedMutex m_enforcedMutex{"PropertyHandler enforced"};
    // Makes replacements of enforced domains follow one another (never held while signals are raised); taken
    // before the other two.
    flplatform::AnnotatedMutex m_replaceMutex{"PropertyHandler replace"};
    DomainList m_enforcedDomains FL_GUARDED_BY(m_enforcedMutex);

    const std::shared_ptr<SettingsDomainPersistent> m_persistent;

    // Store actions handed to interceptors hold it weakly, so one kept beyond the handler does nothing.
    const std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace flsettings
