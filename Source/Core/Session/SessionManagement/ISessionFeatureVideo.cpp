#include "Core/Session/SessionManagement/ISessionFeatureVideo.h"

namespace flbasesession {

ISessionFeatureVideo::~ISessionFeatureVideo() = default;

}  // namespace flbasesession
