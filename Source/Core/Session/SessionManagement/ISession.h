#pragma once

#include <cstdint>

namespace flbasesession {

// What every session, incoming or outgoing, tells about itself.
class ISession {
public:
    // GetSessionState of a running session.
    static constexpr int32_t kStateRunning = 1;

    virtual ~ISession();

    // The session's id.
    virtual uint32_t GetSessionId() const = 0;
    virtual int32_t GetSessionState() const = 0;
};

}  // namespace flbasesession
