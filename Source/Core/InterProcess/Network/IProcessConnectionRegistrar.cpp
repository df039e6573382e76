#include "Core/InterProcess/Network/IProcessConnectionRegistrar.h"

namespace flnetwork {

IProcessConnectionRegistrar::~IProcessConnectionRegistrar() = default;

}  // namespace flnetwork
