#pragma once

#include "Core/Session/SessionManagement/ISession.h"

namespace flbasesession {

// A session that a partner opened to this side.
class IIncomingSession : public ISession {
public:
    ~IIncomingSession() override;
};

}  // namespace flbasesession
