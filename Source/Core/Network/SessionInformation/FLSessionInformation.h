#pragma once

#include <cstdint>

namespace flnetwork {

// The record of one network session as the inter-process handlers read it. Only the identity is here yet;
// the session's members, state values and collaborators join it with the session-information layer.
class FLSessionInformation {
public:
    FLSessionInformation(uint32_t sessionId, uint32_t osSessionId)
        : m_sessionId(sessionId), m_osSessionId(osSessionId) {}

    // The FL session ID (IPC parameter 252).
    uint32_t GetSessionId() const { return m_sessionId; }
    // The OS session of the session's processes.
    uint32_t GetOSSessionId() const { return m_osSessionId; }

private:
    const uint32_t m_sessionId;
    const uint32_t m_osSessionId;
};

}  // namespace flnetwork
