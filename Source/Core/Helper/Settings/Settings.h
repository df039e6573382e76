#pragma once

#include <atomic>
#include <boost/signals2/connection.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Interface/ISettingsConverter.h"
#include "Core/Settings/Policies/PolicyLoader.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/Properties/RegistryView.h"
#include "Core/Settings/PropertyHandler/PropertyRecord.h"

namespace flsettings {
class IStorage;
class PropertyHandler;
}  // namespace flsettings

namespace flhelper {

class SettingsIPCContainer;

// The settings object: the implementation of the settings interface over one property handler of the
// settings store, and the converter of outside keys (policy keys) into properties. It registers the core
// properties every settings object carries, caches ClientID and Version for hot paths, can wire the
// logging switches to the logger and applies property containers received from other processes. The
// component settings classes derive from it and add their own properties and converters.
//
// Its persistent storage is the product's any-user settings storage: the machine's domain in a root or
// agent process, an ordinary user's ".Machine" preferences otherwise. Stored values are read only after
// MarkChangedAndStore, and policies only after ReloadPolicies.
//
// Trust rules kept here:
// - "UseTestMasterKeys" switches the client to the test trust anchors. A read answers the stored value only
//   when the storage is the machine's domain and its file passed the owner checks (the storage's
//   IsTrustedFile: the trusted owner's regular file in the trusted owner's folder, neither writable by
//   group or others, no symbolic link); otherwise only a policy (or the default) counts, and a stored value
//   that would have answered otherwise is ignored with one line per object (level 200 for a user's own
//   domain, 300 for an untrusted machine domain). Other settings of an untrusted machine domain are read.
// - "DeviceAuthenticationToken" is a bearer credential: it is registered with the stored-encrypted bit
//   (flsettings::PropertyFlag::StoredEncrypted) in its flag word, so the storage keeps it only encrypted;
//   GetPropertyAttribute answers the word with that bit.
// - A received property container sets only registered properties, with a value of the registered kind,
//   and in the container "AllRemoteableMachineSettings" only remoteable ones; "UseTestMasterKeys" is never
//   taken from a container.
//
// Any thread may call. The operations forward to the property handler, which guards its own state; the
// cached ClientID and Version each have their own mutex, taken only around the cached value.
class Settings : public flsettings::ISettings, public flsettings::ISettingsConverter {
public:
    using ConverterList = std::vector<std::shared_ptr<flsettings::ISettingsConverter>>;

    // The level of the line that tells that a stored "UseTestMasterKeys" was ignored.
    static constexpr int UntrustedTestMasterKeysLogLevel = 200;
    // The level of the line that tells that the machine domain's "UseTestMasterKeys" was ignored because
    // its file is not trusted.
    static constexpr int UntrustedMachineDomainLogLevel = 300;

    // Creates the storage and the property handler, the converter list (the core converter first, then
    // the given ones in their order), registers the core properties and connects the cached values. The
    // view is accepted and not used on this platform.
    Settings(const std::wstring& name, flsettings::PropertyFlags flags, const ConverterList& converters,
             flsettings::RegistryView view = flsettings::RegistryView::Default);
    // The same over a given persistent storage (it may be empty: values then live in memory only);
    // machineDomainStorage tells whether that storage is the machine's domain, which decides whether a
    // stored "UseTestMasterKeys" counts. The constructor above passes the product's any-user storage and
    // IsMachineDomainStorageProcess().
    Settings(const std::wstring& name, flsettings::PropertyFlags flags, const ConverterList& converters,
             flsettings::RegistryView view, std::shared_ptr<flsettings::IStorage> storage,
             bool machineDomainStorage);
    ~Settings() override;

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The interface's convenience forms stay callable on the object.
    using flsettings::ISettings::ConnectPropertySignalWithFlag;
    using flsettings::ISettings::ConnectValueChanged;

    // --- flsettings::ISettings -------------------------------------------------------------------------

    boost::signals2::connection ConnectPropertySignal(const std::wstring& name,
                                                      flsettings::PropertyInterceptSlot slot) override;
    boost::signals2::connection ConnectValueChanged(const std::wstring& name,
                                                    flsettings::PropertyValueChangedSlot slot,
                                                    bool notifyNow) override;
    boost::signals2::connection ConnectIntChanged(const std::wstring& name,
                                                  flsettings::PropertyIntChangedSlot slot,
                                                  bool notifyNow) override;
    boost::signals2::connection ConnectBoolChanged(const std::wstring& name,
                                                   flsettings::PropertyBoolChangedSlot slot,
                                                   bool notifyNow) override;
    boost::signals2::connection ConnectStringChanged(const std::wstring& name,
                                                     flsettings::PropertyStringChangedSlot slot,
                                                     bool notifyNow) override;
    boost::signals2::connection ConnectEnforcedChanged(const std::wstring& name,
                                                       flsettings::PropertyEnforcedChangedSlot slot,
                                                       bool notifyNow) override;
    boost::signals2::connection ConnectPropertySignalWithFlag(const std::wstring& name,
                                                              flsettings::PropertyChangedWithFlagSlot slot,
                                                              bool notifyNow) override;
    boost::signals2::connection ConnectSettingChanged(const std::wstring& name,
                                                      flsettings::PropertyChangedNotifySlot slot,
                                                      bool notifyNow) override;
    boost::signals2::connection ConnectSettingChangedSecond(const std::wstring& name,
                                                            flsettings::PropertyChangedNotifySlot slot,
                                                            bool notifyNow) override;

    void SetValue(const std::wstring& name, const flsettings::SettingValue& value, int32_t option,
                  flsettings::PropertyChangedBy changedBy) override;
    void SetValueByLogic(const std::wstring& name, const flsettings::SettingValue& value) override;
    // The previous value is not used here; an empty name or an enforced property changes nothing,
    // otherwise SetValue with option 0 and change source Logic.
    void SetRemoteableValue(const std::wstring& name, const flsettings::SettingValue& previousValue,
                            const flsettings::SettingValue& value) override;

    flsettings::SettingValue LookupPropertyEntry(const std::wstring& name) const override;
    flsettings::PropertyFlags GetPropertyAttribute(const std::wstring& name) const override;
    flsettings::SettingValue GetValue(const std::wstring& name) const override;
    std::wstring GetString(const std::wstring& name) const override;
    int32_t GetInt(const std::wstring& name) const override;
    int32_t GetIntValue(const std::wstring& name) const override;
    int64_t GetInt64(const std::wstring& name) const override;
    int64_t GetInt64Value(const std::wstring& name) const override;
    double GetDouble(const std::wstring& name) const override;
    bool GetBool(const std::wstring& name) const override;
    flstd::ByteArrayTuple GetByteArray(const std::wstring& name) const override;
    std::vector<int32_t> GetIntVector(const std::wstring& name) const override;
    std::vector<int64_t> GetInt64Vector(const std::wstring& name) const override;
    std::vector<std::wstring> GetStringVector(const std::wstring& name) const override;
    std::vector<bool> GetBoolVector(const std::wstring& name) const override;
    std::vector<flstd::ByteArrayTuple> GetByteArrayVector(const std::wstring& name) const override;

    bool IsRegistered(const std::wstring& name) const override;
    bool IsEnforced(const std::wstring& name) const override;
    bool HasEnforcedDomains() const override;
    flsettings::SettingsDomainList GetNonDefaultDomains() const override;
    void ApplyPropertyContainer(const flsettings::PropertyVisitor& visitor, bool lockEach) const override;
    std::wstring GetSettingsKindName() const override;
    int32_t GetCachedClientId() const override;
    std::wstring GetCachedVersion() const override;

    // --- flsettings::ISettingsConverter ----------------------------------------------------------------

    // Asks each converter in order; the first non-empty answer is the result, else empty.
    flsettings::ConvertedSettings Convert(const std::wstring& key, const flsettings::SettingValue& value,
                                          uint8_t flagByte) const override;
    // The same, handing the context on to each converter.
    flsettings::ConvertedSettings ConvertWithContext(
        const std::wstring& key, const flsettings::SettingValue& value, uint8_t flagByte,
        const flsettings::SettingsConversionContext& context) const override;

    // --- For the settings classes and their owners ----------------------------------------------------

    // Registers a property with its default and flag word (a name registered before keeps its record and
    // connections).
    void RegisterProperty(const std::wstring& name, const flsettings::SettingValue& defaultValue,
                          flsettings::PropertyFlags flags);
    // The property's record; an unknown name gets a placeholder record.
    std::shared_ptr<flsettings::PropertyRecord> GetDomainEntry(const std::wstring& name);
    // Sets the loaded mark, then loads every value of the storage into the persistent domain (with change
    // signals for what changed); answers whether the storage could be read.
    bool MarkChangedAndStore(std::shared_ptr<flsettings::IStorage> storage, flsettings::PropertyFlags flags);
    // The persistent domain's storage operation: synchronises the storage with its files and loads what
    // other processes stored. True on success.
    bool CallStorageOperation(int32_t argument);
    // Gives "ClientIC" a random non-zero value when it is 0; a non-zero ClientIC is never replaced. Calls
    // from several threads write it once.
    void EnsureMachineIdentifier();
    // From now on a change of "Logging" switches the main log on or off, and a change of "Log_Level" sets
    // the main log's level; the current values are not applied now.
    void SetLoggingHandler();
    // Sets, in name order, every entry of the container that passes the trust rules above and differs from
    // the property's effective value (option 0, change source Logic); equal values raise no signal. Refused
    // entries are logged at level 200 with their name, never their value. The flag byte is not used.
    void ReceivedSetPropertyContainer(const SettingsIPCContainer& container);
    // Reads the policy file of the product's settings domain again and makes it the enforced domain
    // "Policy" (keys pass Convert). The loader is made on the first call, and the options of that call hold
    // for the object's life. Answers the number of enforced properties.
    size_t ReloadPolicies(flsettings::PolicyLoader::Options options = {});

    const std::wstring& GetName() const noexcept { return m_name; }
    // MarkChangedAndStore has run.
    bool IsLoaded() const noexcept { return m_loaded.load(); }

protected:
    const std::shared_ptr<flsettings::PropertyHandler>& GetPropertyHandler() const noexcept {
        return m_handler;
    }

private:
    void RegisterCoreProperties();
    void UpdateCachedClientId();
    void UpdateCachedVersion();

    // "UseTestMasterKeys" outside a trusted machine domain: the read that leaves the stored value out.
    bool IsTrustGuarded(const std::wstring& name) const;
    flsettings::SettingValue GuardedValue(const std::wstring& name) const;

    std::shared_ptr<flsettings::PropertyHandler> m_handler;
    std::wstring m_name;
    int32_t m_cachedClientId = 0;
    mutable std::mutex m_clientIdMutex;
    std::wstring m_cachedVersion;
    mutable std::mutex m_versionMutex;
    ConverterList m_converters;
    std::atomic<bool> m_loaded{false};

    // The persistent storage is the machine's domain (root or agent process).
    bool m_machineDomainStorage = false;
    mutable std::atomic<bool> m_untrustedTestKeysLogged{false};
    std::recursive_mutex m_machineIdentifierMutex;
    std::mutex m_policyMutex;
    std::unique_ptr<flsettings::PolicyLoader> m_policyLoader;
};

}  // namespace flhelper
