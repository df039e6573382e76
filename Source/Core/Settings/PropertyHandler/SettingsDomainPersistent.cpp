#include "Core/Settings/PropertyHandler/SettingsDomainPersistent.h"

#include <boost/format.hpp>
#include <exception>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Storage/IStorage.h"

namespace flsettings {

SettingsDomainPersistent::SettingsDomainPersistent(std::shared_ptr<IStorage> storage)
    : SettingsDomain(PersistentDomainName), m_storage(std::move(storage)) {}

SettingsDomainPersistent::~SettingsDomainPersistent() = default;

std::shared_ptr<IStorage> SettingsDomainPersistent::GetStorage() const {
    std::lock_guard lock(m_storageMutex);
    return m_storage;
}

PropertyFlags SettingsDomainPersistent::GetLoadFlags() const {
    std::lock_guard lock(m_storageMutex);
    return m_loadFlags;
}

bool SettingsDomainPersistent::LoadFromStorage(std::shared_ptr<IStorage> storage, PropertyFlags flags,
                                               const FlagsLookup& flagsOf) {
    // Held throughout, so that no write falls between the read and the replacement of the values.
    std::lock_guard lock(m_storageMutex);
    ValueMap values;
    if (storage) {
        try {
            storage->Open(false);
            for (const std::wstring& name : storage->ListKeys()) {
                // The storage logs a value of another kind and reads it as absent.
                std::optional<SettingValue> value = storage->ReadValue(name, flagsOf ? flagsOf(name) : 0);
                if (value && !value->IsUndefined()) values.insert_or_assign(name, std::move(*value));
            }
        } catch (const std::exception& e) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"SettingsDomainPersistent: the storage cannot be read: %1%") %
                              flstd::Utf8ToWide(e.what()));
            return false;
        }
    }
    m_storage = std::move(storage);
    m_loadFlags = flags;
    ReplaceValues(std::move(values));
    return true;
}

SettingValue SettingsDomainPersistent::PrepareForStorage(const std::wstring& /*name*/,
                                                         const SettingValue& value,
                                                         PropertyFlags /*flags*/) const {
    // The storage encrypts what the flags mark encrypted as it writes, so the value travels as it is.
    return value;
}

bool SettingsDomainPersistent::StoreValue(const std::wstring& name, const SettingValue& value,
                                          const SettingValue& storageData, PropertyFlags flags) {
    // The storage mutex also keeps the memory and the file in the same order of writes.
    std::lock_guard lock(m_storageMutex);
    PutValue(name, value);
    if (!m_storage) return true;
    const SettingValue& data = storageData.IsUndefined() ? value : storageData;
    // The storage logs its failures (never the value).
    return data.IsUndefined() ? m_storage->RemoveValue(name) : m_storage->WriteValue(name, data, flags);
}

bool SettingsDomainPersistent::CallOperation(int32_t /*argument*/) {
    const std::shared_ptr<IStorage> storage = GetStorage();
    if (!storage) return true;
    try {
        storage->Synchronize();
        return true;
    } catch (const std::exception& e) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"SettingsDomainPersistent: synchronising failed: %1%") %
                                         flstd::Utf8ToWide(e.what()));
        return false;
    }
}

}  // namespace flsettings
