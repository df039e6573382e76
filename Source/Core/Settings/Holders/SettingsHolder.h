#pragma once

#include <memory>

#include "Core/Helper/Std/nn.h"

namespace flsettings {
class ISettings;
}

namespace flshared {

// The process-wide settings: the settings interface the process reads through, and the object that owns
// it (the settings object itself, or whatever keeps it alive). Empty until Set and after Reset. Readers
// take copies, so an object stays alive while a copy exists even when the holder is reset or replaced;
// the owner resets the holder before its objects die. Swaps happen under GlobalSettingsLock(). Any thread
// may call.
class SettingsHolder {
public:
    SettingsHolder() = delete;

    // Installs the pair, replacing the previous one. Without an owner the settings own themselves. An empty
    // settings pointer empties the holder.
    static void Set(std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<void> owner = {});
    // A copy of the installed settings (empty while none).
    static std::shared_ptr<flsettings::ISettings> Get();
    // A copy of the installed owner (empty while none).
    static std::shared_ptr<void> GetOwner();
    // The installed settings as a never-null pointer. Throws std::logic_error("nn_checked nullable is
    // null") while the holder is empty.
    static flstd::nn<std::shared_ptr<flsettings::ISettings>> GetChecked();
    static bool IsEmpty();
    // Empties the holder. The objects die outside the lock once the last copy is gone.
    static void Reset();

    // Tests only: back to empty.
    static void ResetForTests();
};

}  // namespace flshared
