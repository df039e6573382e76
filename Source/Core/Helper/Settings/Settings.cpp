#include "Core/Helper/Settings/Settings.h"

#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Random/FLAutoSeededRandomPool.h"
#include "Core/Helper/Settings/SettingsConverter.h"
#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Settings/Interface/SettingsConverterBase.h"
#include "Core/Settings/PropertyHandler/PropertyHandler.h"
#include "Core/Settings/Storage/IStorage.h"

namespace flhelper {

using flsettings::PropertyChangedBy;
using flsettings::PropertyFlags;
using flsettings::SettingValue;

namespace {

// The scope of the product's any-user settings storage (CreatePlistStorage: any number but 2).
constexpr int32_t AnyUserScope = 1;

struct CoreProperty {
    const wchar_t* name;
    SettingValue defaultValue;
    PropertyFlags flags;
};

// The core properties, in the order they are registered.
std::vector<CoreProperty> CoreProperties() {
    namespace N = SettingsNames;
    const SettingValue noBytes{flstd::ByteArrayTuple{}};
    const SettingValue noText{std::wstring()};
    return {
        // A bearer credential: the storage keeps it only encrypted.
        {N::DeviceAuthenticationToken, noBytes, 0x20C000046D | flsettings::PropertyFlag::StoredEncrypted},
        {N::RequestDeviceAuthenticationToken, SettingValue(true), 0x101000110D},
        {N::ClientIC, SettingValue(int32_t{0}), 0x24000060D},
        {N::ClientID, SettingValue(int32_t{0}), 0x240000001},
        {N::Gatewayname, noText, 0x840001109},
        {N::KeepAliveServerName, noText, 0x840001109},
        {N::LogLevelVerboseStarted, noText, 0x840001709},
        {N::Logging, SettingValue(true), 0x1020015109},
        {N::Log_Level, SettingValue(int32_t{100}), 0x240005109},
        {N::Version, noText, 0x88000064D},
        {N::PreviousVersion, noText, 0x88000066D},
        {N::Uses_CustomServer, SettingValue(false), 0x1040000008},
        {N::IPC_Port_Service, SettingValue(int32_t{5939}), 0x24000400D},
        {N::UseTestMasterKeys, SettingValue(false), 0x101000110D},
        {N::Service_Installation_Status, SettingValue(int32_t{0}), 0x240001709},
        {N::MIDVersion, SettingValue(int32_t{0}), 0x240002601},
        {N::MIDBetaVersion, SettingValue(int32_t{0}), 0x240001321},
        {N::MIDAttractionGUID, noText, 0x840002605},
        {N::MIDAttractionGUIDBackup, noText, 0x840001705},
        {N::MIDInitiativeGUID, noText, 0x840002605},
        {N::MIDForceUpdate, SettingValue(int32_t{0}), 0x240002205},
        {N::ProxyUsername, noText, 0x84000190D},
        {N::Proxy_Type, SettingValue(int32_t{1}), 0x22000190D},
        {N::Proxy_IP, noText, 0x82000190D},
        {N::SharedMemoryIPC, SettingValue(false), 0x1010005109},
        {N::SharedMemoryIPCFallback, SettingValue(true), 0x1010005109},
        {N::EnableIPv6DNSResolution, SettingValue(true), 0x1010001929},
        {N::CurlVerboseLogging, SettingValue(false), 0x1010000609},
        {N::EnabledProxyAuthMethods, SettingValue(int32_t{-1}), 0x210001929},
    };
}

// A typed read of an already resolved value, logged as the handler logs its own typed reads.
template <class T>
T TypedRead(const SettingValue& value, const wchar_t* getter, const std::wstring& name) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"%1% failed for %2%") % getter % name);
    return T{};
}

template <class T>
T VectorRead(const SettingValue& value) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    return T{};
}

}  // namespace

Settings::Settings(const std::wstring& name, PropertyFlags flags, const ConverterList& converters,
                   flsettings::RegistryView view)
    : Settings(name, flags, converters, view, CreatePlistStorage(AnyUserScope, true),
               IsMachineDomainStorageProcess()) {}

Settings::Settings(const std::wstring& name, PropertyFlags flags, const ConverterList& converters,
                   flsettings::RegistryView /*view*/, std::shared_ptr<flsettings::IStorage> storage,
                   bool machineDomainStorage)
    : m_handler(
          std::make_shared<flsettings::PropertyHandler>(std::move(storage), flags, IsProcessOwnerRoot())),
      m_name(name),
      m_machineDomainStorage(machineDomainStorage) {
    m_converters.reserve(converters.size() + 1);
    m_converters.push_back(std::make_shared<SettingsConverter>());
    m_converters.insert(m_converters.end(), converters.begin(), converters.end());

    RegisterCoreProperties();

    // The handler lives inside this object, so the slots never outlive it; their connections are dropped.
    m_handler->ConnectIntChanged(
        SettingsNames::ClientID, [this](const std::wstring&, int32_t) { UpdateCachedClientId(); }, false);
    UpdateCachedClientId();
    m_handler->ConnectStringChanged(
        SettingsNames::Version, [this](const std::wstring&, const std::wstring&) { UpdateCachedVersion(); },
        false);
    UpdateCachedVersion();
}

Settings::~Settings() = default;

void Settings::RegisterCoreProperties() {
    for (const CoreProperty& property : CoreProperties()) {
        RegisterProperty(property.name, property.defaultValue, property.flags);
    }
}

void Settings::UpdateCachedClientId() {
    // Read under the lock, so that two refreshes cannot leave the older value behind.
    std::lock_guard lock(m_clientIdMutex);
    m_cachedClientId = GetInt(SettingsNames::ClientID);
}

void Settings::UpdateCachedVersion() {
    std::lock_guard lock(m_versionMutex);
    m_cachedVersion = GetString(SettingsNames::Version);
}

// --- Subscriptions -------------------------------------------------------------------------------------

boost::signals2::connection Settings::ConnectPropertySignal(const std::wstring& name,
                                                            flsettings::PropertyInterceptSlot slot) {
    return m_handler->ConnectChanged(name, slot);
}

boost::signals2::connection Settings::ConnectValueChanged(const std::wstring& name,
                                                          flsettings::PropertyValueChangedSlot slot,
                                                          bool notifyNow) {
    return m_handler->ConnectChangedWithFlag(name, slot, notifyNow);
}

boost::signals2::connection Settings::ConnectIntChanged(const std::wstring& name,
                                                        flsettings::PropertyIntChangedSlot slot,
                                                        bool notifyNow) {
    return m_handler->ConnectIntChanged(name, slot, notifyNow);
}

boost::signals2::connection Settings::ConnectBoolChanged(const std::wstring& name,
                                                         flsettings::PropertyBoolChangedSlot slot,
                                                         bool notifyNow) {
    return m_handler->ConnectBoolChanged(name, slot, notifyNow);
}

boost::signals2::connection Settings::ConnectStringChanged(const std::wstring& name,
                                                           flsettings::PropertyStringChangedSlot slot,
                                                           bool notifyNow) {
    return m_handler->ConnectStringChanged(name, slot, notifyNow);
}

boost::signals2::connection Settings::ConnectEnforcedChanged(const std::wstring& name,
                                                             flsettings::PropertyEnforcedChangedSlot slot,
                                                             bool notifyNow) {
    return m_handler->ConnectEnforcedChanged(name, slot, notifyNow);
}

boost::signals2::connection Settings::ConnectPropertySignalWithFlag(
    const std::wstring& name, flsettings::PropertyChangedWithFlagSlot slot, bool notifyNow) {
    return m_handler->ConnectChangedWithFlag(name, slot, notifyNow);
}

boost::signals2::connection Settings::ConnectSettingChanged(const std::wstring& name,
                                                            flsettings::PropertyChangedNotifySlot slot,
                                                            bool notifyNow) {
    return m_handler->ConnectChangedWithFlag(name, slot, notifyNow);
}

boost::signals2::connection Settings::ConnectSettingChangedSecond(const std::wstring& name,
                                                                  flsettings::PropertyChangedNotifySlot slot,
                                                                  bool notifyNow) {
    return m_handler->ConnectChangedWithFlag(name, slot, notifyNow);
}

// --- Writes --------------------------------------------------------------------------------------------

void Settings::SetValue(const std::wstring& name, const SettingValue& value, int32_t option,
                        PropertyChangedBy changedBy) {
    m_handler->SetValueThroughStorage(name, value, option, changedBy);
}

void Settings::SetValueByLogic(const std::wstring& name, const SettingValue& value) {
    if (name.empty()) return;
    SetValue(name, value, 0, PropertyChangedBy::Logic);
}

void Settings::SetRemoteableValue(const std::wstring& name, const SettingValue& /*previousValue*/,
                                  const SettingValue& value) {
    if (name.empty() || m_handler->HasValue(name)) return;
    SetValue(name, value, 0, PropertyChangedBy::Logic);
}

// --- Reads ---------------------------------------------------------------------------------------------

bool Settings::IsTrustGuarded(const std::wstring& name) const {
    if (name != SettingsNames::UseTestMasterKeys) return false;
    if (!m_machineDomainStorage) return true;
    // Without a storage the values live in this process's memory only: nothing outside set them.
    const std::shared_ptr<flsettings::IStorage> storage = m_handler->GetPersistentStorage();
    std::string problem;
    return storage && !storage->IsTrustedFile(problem);
}

SettingValue Settings::GuardedValue(const std::wstring& name) const {
    // A policy or the registered default; a stored value that may have come from someone else does not.
    SettingValue trusted = m_handler->GetValue(name, true);
    if (m_handler->HasValue(name) || m_handler->GetValue(name) == trusted ||
        m_untrustedTestKeysLogged.exchange(true)) {
        return trusted;
    }
    if (m_machineDomainStorage) {
        std::string problem = "no storage";
        if (const auto storage = m_handler->GetPersistentStorage()) storage->IsTrustedFile(problem);
        FL_LOG_FORMAT(
            UntrustedMachineDomainLogLevel,
            boost::wformat(L"Settings: %1% ignored: the machine domain's file is not trusted (%2%)") % name %
                flstd::Utf8ToWide(problem));
    } else {
        FL_LOG_FORMAT(
            UntrustedTestMasterKeysLogLevel,
            boost::wformat(L"Settings: %1% ignored: only honoured from a policy or the machine domain") %
                name);
    }
    return trusted;
}

SettingValue Settings::LookupPropertyEntry(const std::wstring& name) const {
    return m_handler->GetValueLocked(name);
}

PropertyFlags Settings::GetPropertyAttribute(const std::wstring& name) const {
    return m_handler->GetPropertyFlags(name);
}

SettingValue Settings::GetValue(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return GuardedValue(name);
    return m_handler->GetValue(name);
}

std::wstring Settings::GetString(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return TypedRead<std::wstring>(GuardedValue(name), L"GetString", name);
    return m_handler->GetString(name);
}

int32_t Settings::GetInt(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return TypedRead<int32_t>(GuardedValue(name), L"GetInt", name);
    return m_handler->GetInt(name);
}

int32_t Settings::GetIntValue(const std::wstring& name) const { return GetInt(name); }

int64_t Settings::GetInt64(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return TypedRead<int64_t>(GuardedValue(name), L"GetInt64", name);
    return m_handler->GetInt64(name);
}

int64_t Settings::GetInt64Value(const std::wstring& name) const { return GetInt64(name); }

double Settings::GetDouble(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return TypedRead<double>(GuardedValue(name), L"GetDouble", name);
    return m_handler->GetDouble(name);
}

bool Settings::GetBool(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return TypedRead<bool>(GuardedValue(name), L"GetBool", name);
    return m_handler->GetBool(name);
}

flstd::ByteArrayTuple Settings::GetByteArray(const std::wstring& name) const {
    if (IsTrustGuarded(name)) {
        return TypedRead<flstd::ByteArrayTuple>(GuardedValue(name), L"GetByteArrayPtrTuple", name);
    }
    return m_handler->GetByteArrayPtrTuple(name);
}

std::vector<int32_t> Settings::GetIntVector(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return VectorRead<std::vector<int32_t>>(GuardedValue(name));
    return m_handler->GetIntVector(name);
}

std::vector<int64_t> Settings::GetInt64Vector(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return VectorRead<std::vector<int64_t>>(GuardedValue(name));
    return m_handler->GetInt64Vector(name);
}

std::vector<std::wstring> Settings::GetStringVector(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return VectorRead<std::vector<std::wstring>>(GuardedValue(name));
    return m_handler->GetStringVector(name);
}

std::vector<bool> Settings::GetBoolVector(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return VectorRead<std::vector<bool>>(GuardedValue(name));
    return m_handler->GetBoolVector(name);
}

std::vector<flstd::ByteArrayTuple> Settings::GetByteArrayVector(const std::wstring& name) const {
    if (IsTrustGuarded(name)) return VectorRead<std::vector<flstd::ByteArrayTuple>>(GuardedValue(name));
    return m_handler->GetByteArrayVector(name);
}

// --- Properties and domains ----------------------------------------------------------------------------

bool Settings::IsRegistered(const std::wstring& name) const { return m_handler->IsRegistered(name); }

bool Settings::IsEnforced(const std::wstring& name) const { return m_handler->HasValue(name); }

bool Settings::HasEnforcedDomains() const { return m_handler->HasEnforcedDomains(); }

flsettings::SettingsDomainList Settings::GetNonDefaultDomains() const {
    return m_handler->FindNonDefaultDomains();
}

void Settings::ApplyPropertyContainer(const flsettings::PropertyVisitor& visitor, bool lockEach) const {
    if (!visitor) return;
    m_handler->ForEachProperty(
        [this, &visitor](const std::wstring& name, PropertyFlags flags, const SettingValue& value) {
            if (IsTrustGuarded(name)) {
                visitor(name, flags, GuardedValue(name));
            } else {
                visitor(name, flags, value);
            }
        },
        lockEach);
}

std::wstring Settings::GetSettingsKindName() const {
    const std::shared_ptr<flsettings::IStorage> storage = m_handler->GetPersistentStorage();
    return flsettings::SettingsConverterBase::GetSettingsKindName(storage ? storage->GetKind()
                                                                          : flsettings::StorageKindUnknown);
}

int32_t Settings::GetCachedClientId() const {
    std::lock_guard lock(m_clientIdMutex);
    return m_cachedClientId;
}

std::wstring Settings::GetCachedVersion() const {
    std::lock_guard lock(m_versionMutex);
    return m_cachedVersion;
}

// --- Conversion ----------------------------------------------------------------------------------------

flsettings::ConvertedSettings Settings::Convert(const std::wstring& key, const SettingValue& value,
                                                uint8_t flagByte) const {
    for (const auto& converter : m_converters) {
        if (!converter) continue;
        flsettings::ConvertedSettings converted = converter->Convert(key, value, flagByte);
        if (!converted.empty()) return converted;
    }
    return {};
}

flsettings::ConvertedSettings Settings::ConvertWithContext(
    const std::wstring& key, const SettingValue& value, uint8_t flagByte,
    const flsettings::SettingsConversionContext& context) const {
    for (const auto& converter : m_converters) {
        if (!converter) continue;
        flsettings::ConvertedSettings converted =
            converter->ConvertWithContext(key, value, flagByte, context);
        if (!converted.empty()) return converted;
    }
    return {};
}

// --- For the settings classes --------------------------------------------------------------------------

void Settings::RegisterProperty(const std::wstring& name, const SettingValue& defaultValue,
                                PropertyFlags flags) {
    m_handler->RegisterProperty(name, defaultValue, flags);
}

std::shared_ptr<flsettings::PropertyRecord> Settings::GetDomainEntry(const std::wstring& name) {
    return m_handler->FindOrCreateProperty(name);
}

bool Settings::MarkChangedAndStore(std::shared_ptr<flsettings::IStorage> storage, PropertyFlags flags) {
    m_loaded.store(true);
    return m_handler->LoadFromStorage(std::move(storage), flags);
}

bool Settings::CallStorageOperation(int32_t argument) { return m_handler->CallPersistentOperation(argument); }

void Settings::EnsureMachineIdentifier() {
    // Two threads must not both find 0 and store different identifiers. The lock is recursive, so a change
    // slot that asks again finds the new value.
    std::lock_guard lock(m_machineIdentifierMutex);
    if (GetInt(SettingsNames::ClientIC) != 0) return;
    FLAutoSeededRandomPool pool(false, 32);
    uint32_t word = 0;
    while (word == 0) word = pool.GenerateWord32();
    SetValue(SettingsNames::ClientIC, SettingValue(static_cast<int32_t>(word)), 0, PropertyChangedBy::User);
}

void Settings::SetLoggingHandler() {
    m_handler->ConnectBoolChanged(
        SettingsNames::Logging,
        [this](const std::wstring&, bool) { SetLogState(GetBool(SettingsNames::Logging)); }, false);
    m_handler->ConnectIntChanged(
        SettingsNames::Log_Level,
        [this](const std::wstring&, int32_t) { SetLogLevel(GetInt(SettingsNames::Log_Level)); }, false);
}

void Settings::ReceivedSetPropertyContainer(const SettingsIPCContainer& container) {
    const bool remoteable =
        container.GetContainerName() == SettingsIPCContainer::AllRemoteableMachineSettings;
    container.ForEach([&](const std::wstring& name, const SettingValue& value, uint8_t /*flagByte*/) {
        const wchar_t* refusal = nullptr;
        if (name == SettingsNames::UseTestMasterKeys) {
            refusal = L"it is never taken from another process";
        } else if (!m_handler->IsRegistered(name)) {
            refusal = L"it is not registered";
        } else {
            const PropertyFlags flags = m_handler->GetPropertyFlags(name);
            if (!flsettings::KindMatches(flags, value)) {
                refusal = L"its value is not of the registered kind";
            } else if (remoteable && (flags & flsettings::PropertyFlag::RemoteableBit) == 0) {
                refusal = L"it is not remoteable";
            }
        }
        if (refusal != nullptr) {
            FL_LOG_FORMAT(LogLevelWarning,
                          boost::wformat(L"Settings: received property '%1%' skipped: %2%") % name % refusal);
            return;
        }
        if (GetValue(name) == value) return;
        SetValue(name, value, 0, PropertyChangedBy::Logic);
    });
}

size_t Settings::ReloadPolicies(flsettings::PolicyLoader::Options options) {
    flsettings::PolicyLoader* loader = nullptr;
    {
        std::lock_guard lock(m_policyMutex);
        if (!m_policyLoader) {
            m_policyLoader = std::make_unique<flsettings::PolicyLoader>(
                m_handler,
                [this](const std::wstring& key, const SettingValue& value, uint8_t flagByte) {
                    return Convert(key, value, flagByte);
                },
                SettingsDomainDefinitions::settingsPListName(), std::move(options));
        }
        loader = m_policyLoader.get();
    }
    // The loader lives as long as this object; reloading (and the signals it raises) runs without the
    // lock, so a slot may reload again.
    return loader->ReloadPolicies();
}

}  // namespace flhelper
