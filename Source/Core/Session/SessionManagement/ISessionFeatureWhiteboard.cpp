#include "Core/Session/SessionManagement/ISessionFeatureWhiteboard.h"

namespace flbasesession {

ISessionFeatureWhiteboard::~ISessionFeatureWhiteboard() = default;

}  // namespace flbasesession
