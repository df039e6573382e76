#include "Core/InterProcess/Base/IpcSettings.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Properties/StorageKind.h"
#include "Core/Settings/Storage/IStorage.h"

namespace flinterprocessbase {

namespace {

std::optional<int32_t> ReadMachineInt(flsettings::IStorage& storage, const wchar_t* key) {
    try {
        return storage.ReadInt(key);
    } catch (const std::exception& error) {
        FL_LOG(LogLevelWarning, std::wstring(L"IpcSettings::GetPort Reading ") + key + L" failed: " +
                                    flstd::Utf8ToWide(error.what()));
        return std::nullopt;
    }
}

}  // namespace

IpcSettings IpcSettings::FromSettings(const flsettings::ISettings& settings, int32_t value) {
    namespace names = flhelper::SettingsNames;
    IpcSettings result;
    result.port = static_cast<uint16_t>(settings.GetInt(names::IPC_Port_Service));
    result.sharedMemory = settings.GetBool(names::SharedMemoryIPC);
    result.sharedMemoryFallback = settings.GetBool(names::SharedMemoryIPCFallback);
    result.value = value;
    return result;
}

uint16_t IpcSettings::GetPort() const {
    std::shared_ptr<flsettings::IStorage> storage;
    try {
        storage = flhelper::CreatePlistStorage(flsettings::StorageKindMachine, true);
        // Takes in what the service wrote since this process last looked.
        if (storage) storage->Open(false);
    } catch (const std::exception& error) {
        storage.reset();
        FL_LOG(LogLevelWarning, L"IpcSettings::GetPort Machine-wide preferences unavailable: " +
                                    flstd::Utf8ToWide(error.what()));
    }
    if (storage) {
        for (const wchar_t* key : {PortInUseKey, flhelper::SettingsNames::IPC_Port_Service}) {
            if (const std::optional<int32_t> stored = ReadMachineInt(*storage, key)) {
                return static_cast<uint16_t>(*stored);
            }
        }
    }
    return port;
}

bool IpcSettings::UseSharedMemoryIPC() const { return false; }

bool IpcSettings::UseSharedMemoryIPCFallback() const { return false; }

}  // namespace flinterprocessbase
