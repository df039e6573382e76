#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Session/ConnectParam/ICommonParticipantManager.h"

namespace flhelper {
class CParticipant;
}

namespace flshared {

class StringCompare;

// The name the system's administrator account goes by, which is never shown as a user's name.
inline constexpr wchar_t SystemAdministratorName[] = L"System Administrator";
// The display flags of the common case.
inline constexpr uint32_t DefaultDisplayFlags = 56;

// The participant's name from the manager; without a manager the translation of
// "IDS_UNKNOWN_REMOTE_PARTNER_NAME".
std::wstring GetPartnerDisplayName(const std::shared_ptr<ICommonParticipantManager>& manager,
                                   uint64_t participantId, uint32_t displayFlags);
// The session's remote partner's name from the manager; without a manager the same fallback.
std::wstring GetRemotePartnerDisplayName(const std::shared_ptr<ICommonParticipantManager>& manager,
                                         uint32_t displayFlags);

// At least two characters, not "System Administrator", and one character that the global locale counts
// neither punctuation, nor control, nor white space.
bool IsUsableUserName(const std::wstring& name);

// The order of participant lists: role flag 1 first, then higher role flags first, equal role flags by
// name with the comparer. True when a goes before b.
bool ParticipantDisplayOrder(const StringCompare& comparer, const flhelper::CParticipant& a,
                             const flhelper::CParticipant& b);

}  // namespace flshared
