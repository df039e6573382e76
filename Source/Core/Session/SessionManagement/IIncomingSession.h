#pragma once

#include <memory>

#include "Core/Session/SessionManagement/ISession.h"
#include "Core/Session/SessionManagement/ISessionEndpointServer.h"

namespace flbasesession {

// A session that a partner opened to this side.
class IIncomingSession : public ISession {
public:
    ~IIncomingSession() override;

    // The session's endpoint; empty when the session has none.
    virtual std::shared_ptr<ISessionEndpointServer> GetEndpointServer() const { return {}; }
};

}  // namespace flbasesession
