#include "Core/Session/SessionManagement/IIncomingSession.h"

namespace flbasesession {

IIncomingSession::~IIncomingSession() = default;

}  // namespace flbasesession
