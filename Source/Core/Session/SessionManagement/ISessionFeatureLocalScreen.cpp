#include "Core/Session/SessionManagement/ISessionFeatureLocalScreen.h"

namespace flbasesession {

ISessionFeatureLocalScreen::~ISessionFeatureLocalScreen() = default;

}  // namespace flbasesession
