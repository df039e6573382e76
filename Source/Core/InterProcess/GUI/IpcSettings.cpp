#include "Core/InterProcess/GUI/IpcSettings.h"

#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flinterprocessbase {

IpcSettings IpcSettings::FromSettings(const flsettings::ISettings& settings, int32_t value) {
    namespace names = flhelper::SettingsNames;
    IpcSettings result;
    result.port = settings.GetInt(names::IPC_Port_Service);
    result.sharedMemory = settings.GetBool(names::SharedMemoryIPC);
    result.sharedMemoryFallback = settings.GetBool(names::SharedMemoryIPCFallback);
    result.value = value;
    return result;
}

}  // namespace flinterprocessbase
