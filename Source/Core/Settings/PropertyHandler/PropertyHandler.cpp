#include "Core/Settings/PropertyHandler/PropertyHandler.h"

#include <algorithm>
#include <boost/format.hpp>
#include <set>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Platform/Threads/MutexLock.h"

namespace flsettings {

namespace {

// The value when it holds the alternative, else the type's zero value.
template <class T>
T ValueOr(const SettingValue& value, T fallback = T{}) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    return fallback;
}

// A typed read of the effective value: the logged line names the getter and the property.
template <class T>
T TypedRead(const SettingValue& value, const wchar_t* getter, const std::wstring& name) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"%1% failed for %2%") % getter % name);
    return T{};
}

}  // namespace

PropertyHandler::PropertyHandler(std::shared_ptr<IStorage> storage, PropertyFlags flags, bool isRoot)
    : m_flags(flags),
      m_isRoot(isRoot),
      m_defaultDomain(std::make_shared<SettingsDomain>(DefaultDomainName)),
      m_persistent(std::make_shared<SettingsDomainPersistent>(std::move(storage))) {
    m_domains.push_back(m_defaultDomain);
}

PropertyHandler::~PropertyHandler() = default;

// --- Registration and records --------------------------------------------------------------------------

void PropertyHandler::RegisterProperty(const std::wstring& name, const SettingValue& defaultValue,
                                       PropertyFlags flags) {
    flplatform::MutexLock lock(m_mutex);
    auto& record = m_properties[name];
    if (!record) record = std::make_shared<PropertyRecord>();
    record->MarkRegistered(flags);
    m_defaultDomain->PutValue(name, defaultValue);
}

bool PropertyHandler::IsRegistered(const std::wstring& name) const {
    const auto record = FindProperty(name);
    return record && record->IsRegistered();
}

std::shared_ptr<PropertyRecord> PropertyHandler::FindOrCreateProperty(const std::wstring& name) {
    return EnsureProperty(name);
}

PropertyFlags PropertyHandler::GetPropertyFlags(const std::wstring& name) const {
    const auto record = FindProperty(name);
    return record ? record->GetFlags() : PropertyFlags{0};
}

std::shared_ptr<PropertyRecord> PropertyHandler::FindProperty(const std::wstring& name) const {
    flplatform::MutexLock lock(m_mutex);
    const auto it = m_properties.find(name);
    return it == m_properties.end() ? nullptr : it->second;
}

std::shared_ptr<PropertyRecord> PropertyHandler::EnsureProperty(const std::wstring& name) const {
    flplatform::MutexLock lock(m_mutex);
    auto& record = m_properties[name];
    if (!record) record = std::make_shared<PropertyRecord>();
    return record;
}

std::vector<std::pair<std::wstring, std::shared_ptr<PropertyRecord>>> PropertyHandler::SnapshotRecords(
    bool registeredOnly) const {
    std::vector<std::pair<std::wstring, std::shared_ptr<PropertyRecord>>> records;
    flplatform::MutexLock lock(m_mutex);
    records.reserve(m_properties.size());
    for (const auto& [name, record] : m_properties) {
        if (!registeredOnly || record->IsRegistered()) records.emplace_back(name, record);
    }
    return records;
}

// --- Reads ---------------------------------------------------------------------------------------------

PropertyHandler::DomainList PropertyHandler::SnapshotEnforced() const {
    flplatform::MutexLock lock(m_enforcedMutex);
    return m_enforcedDomains;
}

std::optional<SettingValue> PropertyHandler::FindEnforcedValue(const std::wstring& name) const {
    for (const auto& domain : SnapshotEnforced()) {
        if (auto value = domain->FindValue(name)) return value;
    }
    return std::nullopt;
}

SettingValue PropertyHandler::GetValue(const std::wstring& name, bool skipStorage) const {
    EnsureProperty(name);
    if (auto enforced = FindEnforcedValue(name)) return std::move(*enforced);
    if (!skipStorage) {
        if (auto stored = m_persistent->FindValue(name)) return std::move(*stored);
    }
    return GetValueLocked(name);
}

SettingValue PropertyHandler::GetValueLocked(const std::wstring& name) const {
    flplatform::MutexLock lock(m_mutex);
    for (const auto& domain : m_domains) {
        if (auto value = domain->FindValue(name)) return std::move(*value);
    }
    return SettingValue{};
}

int32_t PropertyHandler::GetInt(const std::wstring& name) const {
    return TypedRead<int32_t>(GetValue(name), L"GetInt", name);
}

bool PropertyHandler::GetBool(const std::wstring& name) const {
    return TypedRead<bool>(GetValue(name), L"GetBool", name);
}

std::wstring PropertyHandler::GetString(const std::wstring& name) const {
    return TypedRead<std::wstring>(GetValue(name), L"GetString", name);
}

double PropertyHandler::GetDouble(const std::wstring& name) const {
    return TypedRead<double>(GetValue(name), L"GetDouble", name);
}

int64_t PropertyHandler::GetInt64(const std::wstring& name) const {
    return TypedRead<int64_t>(GetValue(name), L"GetInt64", name);
}

flstd::ByteArrayTuple PropertyHandler::GetByteArrayPtrTuple(const std::wstring& name) const {
    return TypedRead<flstd::ByteArrayTuple>(GetValue(name), L"GetByteArrayPtrTuple", name);
}

std::vector<int32_t> PropertyHandler::GetIntVector(const std::wstring& name) const {
    return ValueOr<std::vector<int32_t>>(GetValue(name));
}

std::vector<int64_t> PropertyHandler::GetInt64Vector(const std::wstring& name) const {
    return ValueOr<std::vector<int64_t>>(GetValue(name));
}

std::vector<std::wstring> PropertyHandler::GetStringVector(const std::wstring& name) const {
    return ValueOr<std::vector<std::wstring>>(GetValue(name));
}

std::vector<bool> PropertyHandler::GetBoolVector(const std::wstring& name) const {
    return ValueOr<std::vector<bool>>(GetValue(name));
}

std::vector<flstd::ByteArrayTuple> PropertyHandler::GetByteArrayVector(const std::wstring& name) const {
    return ValueOr<std::vector<flstd::ByteArrayTuple>>(GetValue(name));
}

bool PropertyHandler::HasValue(const std::wstring& name) const { return FindEnforcedValue(name).has_value(); }

bool PropertyHandler::HasEnforcedDomains() const {
    flplatform::MutexLock lock(m_enforcedMutex);
    return !m_enforcedDomains.empty();
}

PropertyHandler::DomainList PropertyHandler::FindNonDefaultDomains() const {
    DomainList domains;
    {
        flplatform::MutexLock lock(m_mutex);
        for (const auto& domain : m_domains) {
            if (domain->GetName() != DefaultDomainName) domains.push_back(domain);
        }
    }
    domains.push_back(m_persistent);
    const DomainList enforced = SnapshotEnforced();
    domains.insert(domains.end(), enforced.begin(), enforced.end());
    return domains;
}

void PropertyHandler::ForEachProperty(const PropertyVisitor& visitor, bool lockEach) const {
    if (!visitor) return;
    for (const auto& [name, record] : SnapshotRecords(true)) {
        if (lockEach) {
            std::lock_guard lock(record->Mutex());
            visitor(name, record->GetFlags(), GetValue(name));
        } else {
            visitor(name, record->GetFlags(), GetValue(name));
        }
    }
}

// --- Writes --------------------------------------------------------------------------------------------

void PropertyHandler::LogEnforcedWrite(const std::wstring& name) const {
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"PropertyHandler tried to change enforced property '%1%'") % name);
}

bool PropertyHandler::SetProperty(const std::wstring& name, const SettingValue& value,
                                  const SettingValue& storageData, int32_t /*option*/,
                                  PropertyChangedBy changedBy) {
    if (HasValue(name)) {
        LogEnforcedWrite(name);
        return false;
    }
    const std::shared_ptr<PropertyRecord> record = EnsureProperty(name);

    if (!record->Intercept().empty()) {
        // The interceptors decide: what they store goes through this action, prepared for the storage
        // like any other write.
        const std::weak_ptr<int> alive = m_alive;
        const PropertyStoreAction store = [this, alive, name, record, value, storageData,
                                           changedBy](const SettingValue& decided) {
            const auto lock = alive.lock();
            if (!lock) return;
            const SettingValue data =
                decided == value ? storageData
                                 : m_persistent->PrepareForStorage(name, decided, record->GetFlags());
            StoreAndSignal(name, record, decided, data, changedBy);
        };
        const boost::optional<bool> answer = record->Intercept()(name, value, store);
        if (answer) return *answer;
    }
    return StoreAndSignal(name, record, value, storageData, changedBy);
}

bool PropertyHandler::SetValueThroughStorage(const std::wstring& name, const SettingValue& value,
                                             int32_t option, PropertyChangedBy changedBy) {
    const SettingValue data = m_persistent->PrepareForStorage(name, value, GetPropertyFlags(name));
    return SetProperty(name, value, data, option, changedBy);
}

bool PropertyHandler::StoreAndSignal(const std::wstring& name, const std::shared_ptr<PropertyRecord>& record,
                                     const SettingValue& value, const SettingValue& storageData,
                                     PropertyChangedBy changedBy) {
    SettingValue previous;
    SettingValue current;
    bool stored = false;
    {
        std::lock_guard lock(record->Mutex());
        // A policy may have arrived since the caller looked.
        if (HasValue(name)) {
            LogEnforcedWrite(name);
            return false;
        }
        previous = GetValue(name);
        stored = m_persistent->StoreValue(name, value, storageData, record->GetFlags());
        current = GetValue(name);
    }
    EmitChange(name, *record, previous, current, changedBy);
    return stored;
}

void PropertyHandler::EmitChange(const std::wstring& name, PropertyRecord& record,
                                 const SettingValue& previous, const SettingValue& value,
                                 PropertyChangedBy changedBy) {
    switch (value.index()) {
        case SettingValue::IndexInt32:
            record.IntChanged()(name, ValueOr<int32_t>(previous));
            break;
        case SettingValue::IndexBool:
            record.BoolChanged()(name, ValueOr<bool>(previous));
            break;
        case SettingValue::IndexString:
            record.StringChanged()(name, ValueOr<std::wstring>(previous));
            break;
        default:
            break;
    }
    record.ValueChanged()(name, value, changedBy);
}

// --- Persistent storage --------------------------------------------------------------------------------

bool PropertyHandler::LoadFromStorage(std::shared_ptr<IStorage> storage, PropertyFlags flags) {
    const auto records = SnapshotRecords(false);
    std::vector<SettingValue> before;
    before.reserve(records.size());
    for (const auto& entry : records) before.push_back(GetValue(entry.first));

    const bool loaded = m_persistent->LoadFromStorage(
        std::move(storage), flags, [this](const std::wstring& name) { return GetPropertyFlags(name); });
    if (!loaded) return false;

    for (size_t i = 0; i < records.size(); ++i) {
        const auto& [name, record] = records[i];
        SettingValue after = GetValue(name);
        if (after != before[i]) EmitChange(name, *record, before[i], after, PropertyChangedBy::Logic);
    }
    return true;
}

bool PropertyHandler::CallPersistentOperation(int32_t argument) {
    if (!m_persistent->CallOperation(argument)) return false;
    // What other processes stored is now in the storage: take it in, telling the slots of what changed.
    const std::shared_ptr<IStorage> storage = m_persistent->GetStorage();
    return !storage || LoadFromStorage(storage, m_persistent->GetLoadFlags());
}

std::shared_ptr<IStorage> PropertyHandler::GetPersistentStorage() const { return m_persistent->GetStorage(); }

// --- Enforced domains ----------------------------------------------------------------------------------

void PropertyHandler::ReplaceEnforcedDomain(const std::wstring& domainName,
                                            const SettingsDomain::ValueMap& values) {
    auto replacement = std::make_shared<SettingsDomain>(domainName, values);

    struct Change {
        std::wstring name;
        std::shared_ptr<PropertyRecord> record;
        std::optional<SettingValue> enforcedBefore;
        std::optional<SettingValue> enforcedAfter;
        SettingValue before;
        SettingValue after;
    };
    std::vector<Change> changes;
    {
        // Replacements follow one another, so each one's changes are told against the state it replaced.
        flplatform::MutexLock replaceLock(m_replaceMutex);

        // The names whose enforcement may change: those of the old domain and those of the new one.
        std::set<std::wstring> names;
        for (const auto& entry : replacement->GetValues()) names.insert(entry.first);
        for (const auto& domain : SnapshotEnforced()) {
            if (domain->GetName() != domainName) continue;
            for (const auto& entry : domain->GetValues()) names.insert(entry.first);
        }
        for (const auto& name : names) {
            // Names nobody registered or connected to have no slots to tell.
            if (auto record = FindProperty(name)) {
                changes.push_back(
                    Change{name, std::move(record), FindEnforcedValue(name), {}, GetValue(name), {}});
            }
        }

        {
            flplatform::MutexLock lock(m_enforcedMutex);
            const auto it = std::find_if(m_enforcedDomains.begin(), m_enforcedDomains.end(),
                                         [&](const auto& domain) { return domain->GetName() == domainName; });
            if (replacement->IsEmpty()) {
                if (it != m_enforcedDomains.end()) m_enforcedDomains.erase(it);
            } else if (it != m_enforcedDomains.end()) {
                *it = replacement;
            } else {
                m_enforcedDomains.push_back(replacement);
            }
        }

        for (Change& change : changes) {
            change.enforcedAfter = FindEnforcedValue(change.name);
            change.after = GetValue(change.name);
        }
    }

    for (const Change& change : changes) {
        if (change.enforcedAfter.has_value() != change.enforcedBefore.has_value() ||
            (change.enforcedAfter && *change.enforcedAfter != *change.enforcedBefore)) {
            change.record->EnforcedChanged()(change.name, change.enforcedAfter.has_value());
        }
        if (change.after != change.before) {
            EmitChange(change.name, *change.record, change.before, change.after, PropertyChangedBy::Logic);
        }
    }
}

// --- Subscriptions -------------------------------------------------------------------------------------

boost::signals2::connection PropertyHandler::ConnectChanged(const std::wstring& name,
                                                            const PropertyInterceptSlot& slot) {
    if (!slot) return {};
    return EnsureProperty(name)->Intercept().connect(slot);
}

boost::signals2::connection PropertyHandler::ConnectChangedWithFlag(const std::wstring& name,
                                                                    const PropertyChangedWithFlagSlot& slot,
                                                                    bool notifyNow) {
    if (!slot) return {};
    auto connection = EnsureProperty(name)->ValueChanged().connect(slot);
    if (notifyNow) slot(name, GetTriggerValue(SignalKind::Value, name), PropertyChangedBy::Logic);
    return connection;
}

boost::signals2::connection PropertyHandler::ConnectChangedWithFlag(const std::wstring& name,
                                                                    const PropertyValueChangedSlot& slot,
                                                                    bool notifyNow) {
    if (!slot) return {};
    return ConnectChangedWithFlag(
        name,
        PropertyChangedWithFlagSlot(
            [slot](const std::wstring& n, const SettingValue& value, PropertyChangedBy) { slot(n, value); }),
        notifyNow);
}

boost::signals2::connection PropertyHandler::ConnectChangedWithFlag(const std::wstring& name,
                                                                    const PropertyChangedBySlot& slot,
                                                                    bool notifyNow) {
    if (!slot) return {};
    return ConnectChangedWithFlag(
        name,
        PropertyChangedWithFlagSlot([slot](const std::wstring&, const SettingValue&,
                                           PropertyChangedBy changedBy) { slot(changedBy); }),
        notifyNow);
}

boost::signals2::connection PropertyHandler::ConnectChangedWithFlag(const std::wstring& name,
                                                                    const PropertyChangedNotifySlot& slot,
                                                                    bool notifyNow) {
    if (!slot) return {};
    return ConnectChangedWithFlag(name,
                                  PropertyChangedWithFlagSlot([slot](const std::wstring&, const SettingValue&,
                                                                     PropertyChangedBy) { slot(); }),
                                  notifyNow);
}

boost::signals2::connection PropertyHandler::ConnectIntChanged(const std::wstring& name,
                                                               const PropertyIntChangedSlot& slot,
                                                               bool notifyNow) {
    if (!slot) return {};
    auto connection = EnsureProperty(name)->IntChanged().connect(slot);
    if (notifyNow) slot(name, std::get<int32_t>(GetTriggerValue(SignalKind::Int, name)));
    return connection;
}

boost::signals2::connection PropertyHandler::ConnectBoolChanged(const std::wstring& name,
                                                                const PropertyBoolChangedSlot& slot,
                                                                bool notifyNow) {
    if (!slot) return {};
    auto connection = EnsureProperty(name)->BoolChanged().connect(slot);
    if (notifyNow) slot(name, std::get<bool>(GetTriggerValue(SignalKind::Bool, name)));
    return connection;
}

boost::signals2::connection PropertyHandler::ConnectStringChanged(const std::wstring& name,
                                                                  const PropertyStringChangedSlot& slot,
                                                                  bool notifyNow) {
    if (!slot) return {};
    auto connection = EnsureProperty(name)->StringChanged().connect(slot);
    if (notifyNow) slot(name, std::get<std::wstring>(GetTriggerValue(SignalKind::String, name)));
    return connection;
}

boost::signals2::connection PropertyHandler::ConnectEnforcedChanged(const std::wstring& name,
                                                                    const PropertyEnforcedChangedSlot& slot,
                                                                    bool notifyNow) {
    if (!slot) return {};
    auto connection = EnsureProperty(name)->EnforcedChanged().connect(slot);
    if (notifyNow) slot(name, std::get<bool>(GetTriggerValue(SignalKind::Enforced, name)));
    return connection;
}

SettingValue PropertyHandler::GetTriggerValue(SignalKind kind, const std::wstring& name) const {
    switch (kind) {
        case SignalKind::Value:
            return GetValue(name);
        case SignalKind::Int:
            return GetInt(name);
        case SignalKind::Bool:
            return GetBool(name);
        case SignalKind::String:
            return GetString(name);
        case SignalKind::Enforced:
            return HasValue(name);
    }
    throw flstd::CException("Unknown function to trigger");
}

}  // namespace flsettings
