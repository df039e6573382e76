#include "Core/Authentication/Interface/IAuthenticationInfoStatisticsServer.h"

namespace flauthentication {

IAuthenticationInfoStatisticsServer::~IAuthenticationInfoStatisticsServer() = default;

}  // namespace flauthentication
