#include "Core/Session/SessionManagement/ISession.h"

namespace flbasesession {

ISession::~ISession() = default;

}  // namespace flbasesession
