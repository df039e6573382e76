#pragma once

#include <functional>

#include "Core/Helper/Command/BCommand.h"

namespace flnetwork {

// Hands an option change (option id in parameter 1, one value in parameters 2 to 7) to the store of options
// received from the master. The store is not built yet: the command goes to an installed implementation
// and is dropped without one.
void HandleMasterOptionChange(const flhelper::BCommand& command);

using MasterOptionChangeFunction = std::function<void(const flhelper::BCommand& command)>;
// Installs the implementation (an empty function restores the default).
void SetMasterOptionChangeImplementation(MasterOptionChangeFunction handler);

}  // namespace flnetwork
