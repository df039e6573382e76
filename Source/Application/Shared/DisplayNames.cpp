#include "Application/Shared/DisplayNames.h"

#include <algorithm>
#include <locale>

#include "Application/Shared/StringCompare.h"
#include "Application/Translation/TranslateString.h"
#include "Core/Helper/Participant/CParticipant.h"

namespace flshared {
namespace {

constexpr char UnknownPartnerTextId[] = "IDS_UNKNOWN_REMOTE_PARTNER_NAME";

}  // namespace

std::wstring GetPartnerDisplayName(const std::shared_ptr<ICommonParticipantManager>& manager,
                                   uint64_t participantId, uint32_t displayFlags) {
    if (!manager) return TranslateString(UnknownPartnerTextId);
    return manager->GetParticipantDisplayName(participantId, displayFlags);
}

std::wstring GetRemotePartnerDisplayName(const std::shared_ptr<ICommonParticipantManager>& manager,
                                         uint32_t displayFlags) {
    if (!manager) return TranslateString(UnknownPartnerTextId);
    return manager->GetRemotePartnerDisplayName(displayFlags);
}

bool IsUsableUserName(const std::wstring& name) {
    if (name.size() < 2 || name == SystemAdministratorName) return false;
    const std::locale locale;
    return std::any_of(name.begin(), name.end(), [&locale](wchar_t c) {
        return !std::ispunct(c, locale) && !std::iscntrl(c, locale) && !std::isspace(c, locale);
    });
}

bool ParticipantDisplayOrder(const StringCompare& comparer, const flhelper::CParticipant& a,
                             const flhelper::CParticipant& b) {
    if (b.HasRole1()) return false;
    if (a.HasRole1()) return true;
    const uint32_t rolesA = a.GetRoleFlags();
    const uint32_t rolesB = b.GetRoleFlags();
    if (rolesA == rolesB) return comparer(a.GetData(), b.GetData());
    return rolesA > rolesB;
}

}  // namespace flshared
