#pragma once

#include <memory>

#include "Core/Session/SessionManagement/ISession.h"
#include "Core/Session/SessionManagement/ISessionEndpointClient.h"

namespace flbasesession {

// A session that this side opened to a partner.
class IOutgoingSession : public ISession {
public:
    ~IOutgoingSession() override;

    // The session's endpoint; empty when the session has none.
    virtual std::shared_ptr<ISessionEndpointClient> GetEndpointClient() const { return {}; }
};

}  // namespace flbasesession
