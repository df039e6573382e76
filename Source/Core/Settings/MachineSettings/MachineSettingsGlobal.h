#pragma once

#include <memory>

namespace flnetwork {

class MachineSettings;

// The process-wide machine settings. Readers take a copy of the pointer and hold it for the duration of
// their use, so the object outlives every reader; the pointer is empty while none is installed. Any thread
// may call.

// Installs (or, with an empty pointer, removes) the machine settings.
void SetMachineSettings(std::shared_ptr<MachineSettings> settings);
// A copy of the installed pointer; empty while none is installed.
std::shared_ptr<MachineSettings> GetMachineSettings();
// Tests only: removes the installed object.
void ResetMachineSettingsForTests();

}  // namespace flnetwork
