#include "Core/Authentication/Interface/LoginServer.h"

#include <utility>

namespace flshared {

LoginServer::LoginServer(std::shared_ptr<CConnectParam> connectParam)
    : m_connectParam(std::move(connectParam)) {}

LoginServer::~LoginServer() = default;

}  // namespace flshared
