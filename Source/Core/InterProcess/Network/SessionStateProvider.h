#pragma once

#include <cstdint>

namespace flnetwork {

// Answers, for an OS session, the flag the service reports to that session's user-interface process in
// its initialisation response. The application's network factory makes it; none exists until then.
class SessionStateProvider {
public:
    SessionStateProvider() = default;
    SessionStateProvider(const SessionStateProvider&) = delete;
    SessionStateProvider& operator=(const SessionStateProvider&) = delete;
    virtual ~SessionStateProvider();

    virtual bool GetSessionState(uint32_t osSession) = 0;
};

}  // namespace flnetwork
