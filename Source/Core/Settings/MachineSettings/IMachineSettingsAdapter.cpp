#include "Core/Settings/MachineSettings/IMachineSettingsAdapter.h"

namespace flnetwork {

IMachineSettingsAdapter::~IMachineSettingsAdapter() = default;

}  // namespace flnetwork
