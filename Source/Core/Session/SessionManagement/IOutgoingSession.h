#pragma once

#include "Core/Session/SessionManagement/ISession.h"

namespace flbasesession {

// A session that this side opened to a partner.
class IOutgoingSession : public ISession {
public:
    ~IOutgoingSession() override;
};

}  // namespace flbasesession
