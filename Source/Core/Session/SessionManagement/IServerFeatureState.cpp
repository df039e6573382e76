#include "Core/Session/SessionManagement/IServerFeatureState.h"

namespace flbasesession {

IServerFeatureState::~IServerFeatureState() = default;

}  // namespace flbasesession
