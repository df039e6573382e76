#include "Core/Helper/SharedHelpers/DefaultEnvironments.h"

#include "Core/Helper/Version/Edition.h"

namespace flhelper {

int32_t IsGathraEditionFlag() { return flversion::IsGathraEdition() ? 1 : 0; }

int32_t GetDefaultEndpointProtectionEnvironment() { return 0; }

int32_t GetDefaultConfigurationEnvironment() { return 0; }

}  // namespace flhelper
