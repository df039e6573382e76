#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace flnetwork {

class FLSessionInformation;

// The registry of the live session records, reduced to the two look-ups the inter-process handlers make.
// Until the session layer creates records it knows none: every look-up comes back empty. Any thread.
class FLSessionInformationManager {
public:
    // As an OS session argument: every session.
    static constexpr uint32_t AllOSSessions = 0xFFFFFFFF;

    FLSessionInformationManager() = default;
    FLSessionInformationManager(const FLSessionInformationManager&) = delete;
    FLSessionInformationManager& operator=(const FLSessionInformationManager&) = delete;
    virtual ~FLSessionInformationManager();

    // The record of the session, or empty (then logged at level 300).
    virtual std::shared_ptr<FLSessionInformation> FindSessionByFLSessionID(uint32_t sessionId);
    // The live records whose OS session is `osSession` (AllOSSessions: all records).
    virtual std::vector<std::shared_ptr<FLSessionInformation>> GetSessionsOfOSSession(uint32_t osSession);
};

}  // namespace flnetwork
