#include "Core/Settings/Configuration/IConfigurationHub.h"

namespace flconfiguration {

IConfigurationHub::~IConfigurationHub() = default;

}  // namespace flconfiguration
