#include "Core/Session/SessionManagement/ISessionFeatureFileBox.h"

namespace flbasesession {

ISessionFeatureFileBox::~ISessionFeatureFileBox() = default;

}  // namespace flbasesession
