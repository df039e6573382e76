#include "Core/InterProcess/Network/TcpIpcConnectionHandlerOSX.h"

#include <exception>
#include <string>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/Settings/Properties/StorageKind.h"
#include "Core/Settings/Storage/IStorage.h"

namespace flnetwork {

std::shared_ptr<TcpIpcConnectionHandlerOSX> TcpIpcConnectionHandlerOSX::Create(
    std::shared_ptr<flsettings::ISettings> settings, int networkMode) {
    return std::shared_ptr<TcpIpcConnectionHandlerOSX>(
        new TcpIpcConnectionHandlerOSX(std::move(settings), networkMode));
}

void TcpIpcConnectionHandlerOSX::Start(const EventFunction& eventFunction) {
    TcpIpcConnectionHandler::Start(eventFunction);
    const uint16_t port = GetPort();
    if (port != 0) PublishPortInUse(port);
}

void TcpIpcConnectionHandlerOSX::PublishPortInUse(uint16_t port) {
    // The name is machine-wide and not a registered setting, so it goes to the preferences storage itself.
    const std::wstring key = flinterprocessbase::IpcSettings::PortInUseKey;
    try {
        const std::shared_ptr<flsettings::IStorage> machine =
            flhelper::CreatePlistStorage(flsettings::StorageKindMachine, true);
        if (!machine) {
            FL_LOG(LogLevelError,
                   L"TcpIpcConnectionHandlerOSX::Start: no machine-wide preferences for " + key);
            return;
        }
        const bool written = machine->WriteValue(key, static_cast<int32_t>(port), 0);
        machine->Close();
        if (!written)
            FL_LOG(LogLevelError, L"TcpIpcConnectionHandlerOSX::Start: writing " + key + L" failed");
    } catch (const std::exception& error) {
        FL_LOG(LogLevelError, L"TcpIpcConnectionHandlerOSX::Start: writing " + key + L" failed: " +
                                  flstd::Utf8ToWide(error.what()));
    }
}

}  // namespace flnetwork
