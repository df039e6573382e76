#include "Core/Session/SessionManagement/ISessionEndpoint.h"

namespace flbasesession {

ISessionEndpoint::~ISessionEndpoint() = default;

}  // namespace flbasesession
