#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/PropertyHandler/SettingsDomain.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flsettings {

class IStorage;

// The persistent domain: the stored values of the properties, kept in memory and written through a
// storage (the preference files). Without a storage it keeps the values in memory only. Any thread may
// use it.
class SettingsDomainPersistent : public SettingsDomain {
public:
    // The registered flag word of a name (0 when it is not registered): decides the kind a stored value is
    // read as and whether it is kept encrypted.
    using FlagsLookup = std::function<PropertyFlags(const std::wstring& name)>;

    explicit SettingsDomainPersistent(std::shared_ptr<IStorage> storage);
    ~SettingsDomainPersistent() override;

    std::shared_ptr<IStorage> GetStorage() const;
    // The flags given to the last LoadFromStorage.
    PropertyFlags GetLoadFlags() const;

    // Reads every key of the storage (each as the kind its flags name; a value of another kind is ignored
    // with a line at 300) and makes it this domain's storage and values. Names without flags are kept with
    // the kind the storage finds. False, changing nothing, when the storage cannot be read.
    bool LoadFromStorage(std::shared_ptr<IStorage> storage, PropertyFlags flags, const FlagsLookup& flagsOf);

    // The form in which the storage keeps the value: the value itself (the storage encrypts what the
    // flags mark encrypted as it writes).
    SettingValue PrepareForStorage(const std::wstring& name, const SettingValue& value,
                                   PropertyFlags flags) const;

    // Keeps the value and hands the storage data (the value itself when undefined) to the storage. An
    // undefined value removes the name. False when the storage failed (logged at 300; the value is kept in
    // memory all the same).
    bool StoreValue(const std::wstring& name, const SettingValue& value, const SettingValue& storageData,
                    PropertyFlags flags);

    // The storage operation: synchronises the storage with its files (writes what is pending, reads what
    // other processes stored). True on success and without a storage; failures are logged at 300.
    bool CallOperation(int32_t argument);

private:
    mutable std::mutex m_storageMutex;
    std::shared_ptr<IStorage> m_storage;
    PropertyFlags m_loadFlags = 0;
};

}  // namespace flsettings
