#pragma once

#include <cstdint>
#include <string>

namespace flshared {

// The participant manager of a connection, held by its connect parameters. The session subsystems fill it
// in; until then only the display-name queries are declared, and a manager that knows no names answers
// them with the empty text.
class ICommonParticipantManager {
public:
    virtual ~ICommonParticipantManager();

    // The display name of one participant; the flags choose translated fallbacks and role suffixes.
    virtual std::wstring GetParticipantDisplayName(uint64_t participantId, uint32_t displayFlags) const {
        (void)participantId;
        (void)displayFlags;
        return {};
    }
    // The display name of the session's remote partner.
    virtual std::wstring GetRemotePartnerDisplayName(uint32_t displayFlags) const {
        (void)displayFlags;
        return {};
    }
};

}  // namespace flshared
