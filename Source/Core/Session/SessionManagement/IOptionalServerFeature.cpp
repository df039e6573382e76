#include "Core/Session/SessionManagement/IOptionalServerFeature.h"

namespace flbasesession {

IOptionalServerFeature::~IOptionalServerFeature() = default;

}  // namespace flbasesession
