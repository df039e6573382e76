#include "Core/Session/SessionManagement/ISessionEndpointServer.h"

namespace flbasesession {

ISessionEndpointServer::~ISessionEndpointServer() = default;

}  // namespace flbasesession
