#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Core/Settings/Storage/IStorage.h"

namespace flhelper {
namespace AutoRecordingSettings {
namespace RemoteControl {

// Makes the storage the settings are read from; may throw, may return an empty pointer.
using StorageFactory = std::function<std::shared_ptr<flsettings::IStorage>()>;

// Whether incoming remote-control sessions are recorded automatically, from the machine-wide settings
// "AutoRecord_IncomingRemoteControl_Enabled", "..._StoragePath" and "..._Confirm". Sets
// `confirmationRequired` and `storagePath` (false and empty unless stored). False in the editions that run
// without installation, and when the storage cannot be read.
bool IsEnabledForIncoming(bool& confirmationRequired, std::wstring& storagePath);

// The same, reading the storage that `createStorage` makes.
bool IsEnabledForIncoming(bool& confirmationRequired, std::wstring& storagePath,
                          const StorageFactory& createStorage);

}  // namespace RemoteControl
}  // namespace AutoRecordingSettings
}  // namespace flhelper
