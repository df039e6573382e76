#include "Core/InterProcess/Network/IDisconnectReasonManipulationRegistrar.h"

namespace flnetwork {

IDisconnectReasonManipulationRegistrar::~IDisconnectReasonManipulationRegistrar() = default;

}  // namespace flnetwork
