#include "Core/Session/SessionManagement/ISessionEndpointClient.h"

namespace flbasesession {

ISessionEndpointClient::~ISessionEndpointClient() = default;

}  // namespace flbasesession
