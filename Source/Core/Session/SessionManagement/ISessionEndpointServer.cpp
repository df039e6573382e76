#include "Core/Session/SessionManagement/ISessionEndpointServer.h"

namespace flbasesession {

ISessionEndpointServer::~ISessionEndpointServer() = default;

std::shared_ptr<ISessionFeatureLocalScreen> ISessionEndpointServer::GetSessionFeatureLocalScreen() const {
    return {};
}

std::shared_ptr<IOptionalServerFeature> ISessionEndpointServer::GetOptionalServerFeature() const {
    return {};
}

}  // namespace flbasesession
