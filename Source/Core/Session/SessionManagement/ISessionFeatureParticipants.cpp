#include "Core/Session/SessionManagement/ISessionFeatureParticipants.h"

namespace flbasesession {

ISessionFeatureParticipants::~ISessionFeatureParticipants() = default;

}  // namespace flbasesession
