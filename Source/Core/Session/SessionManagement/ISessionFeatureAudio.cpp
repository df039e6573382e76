#include "Core/Session/SessionManagement/ISessionFeatureAudio.h"

namespace flbasesession {

ISessionFeatureAudio::~ISessionFeatureAudio() = default;

}  // namespace flbasesession
