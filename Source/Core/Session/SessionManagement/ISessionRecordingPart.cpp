#include "Core/Session/SessionManagement/ISessionRecordingPart.h"

namespace flbasesession {

ISessionRecordingPart::~ISessionRecordingPart() = default;

}  // namespace flbasesession
