#pragma once

#include <cstdint>
#include <functional>

namespace flplatform {

// The security-session service: which login session a process belongs to and what that session is.
// This system keeps no such sessions, so every query fails; tests put in a fake that answers.
class SecuritySession {
public:
    using SecuritySessionId = uint32_t;
    using SessionAttributeBits = uint32_t;
    using OSStatus = int32_t;

    // Attribute bit: the session is the root session (the one the system starts before anyone logs in).
    static constexpr SessionAttributeBits kSessionIsRoot = 0x0001;
    // Answers of SessionGetInfo.
    static constexpr OSStatus kSessionSuccess = 0;
    static constexpr OSStatus kSessionUnavailable = -1;

    using Query = std::function<OSStatus(SecuritySessionId session, SecuritySessionId* sessionId,
                                         SessionAttributeBits* attributes)>;

    // The session's id and attribute bits; kSessionSuccess when they were written. Without a security
    // session service the answer is kSessionUnavailable and nothing is written.
    static OSStatus SessionGetInfo(SecuritySessionId session, SecuritySessionId* sessionId,
                                   SessionAttributeBits* attributes);

    // Tests only: answers SessionGetInfo from the function; an empty function restores the system's answer.
    static void SetQueryForTests(Query query);
};

}  // namespace flplatform
