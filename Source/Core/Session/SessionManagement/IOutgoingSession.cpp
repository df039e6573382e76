#include "Core/Session/SessionManagement/IOutgoingSession.h"

namespace flbasesession {

IOutgoingSession::~IOutgoingSession() = default;

}  // namespace flbasesession
