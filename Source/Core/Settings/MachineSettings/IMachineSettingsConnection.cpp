#include "Core/Settings/MachineSettings/IMachineSettingsConnection.h"

namespace flnetwork {

IMachineSettingsConnection::~IMachineSettingsConnection() = default;

}  // namespace flnetwork
