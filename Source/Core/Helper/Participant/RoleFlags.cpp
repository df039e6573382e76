#include "Core/Helper/Participant/RoleFlags.h"

#include <array>

namespace flhelper::RoleFlags {
namespace {

struct Role {
    uint32_t flag;
    const wchar_t* name;
};

// In role-number order: the role number of an entry is its index + 1.
constexpr std::array<Role, 6> Roles = {{
    {1, L"Presenter"},
    {2, L"Spectator"},
    {4, L"Organizer"},
    {8, L"Conferencee"},
    {16, L"SipClient"},
    {32, L"Recorder"},
}};

constexpr const wchar_t* Prefix = L"Role_";

}  // namespace

uint32_t GetPrimaryRole(uint32_t flags) {
    for (size_t i = 0; i < Roles.size(); ++i) {
        if ((flags & Roles[i].flag) != 0) return static_cast<uint32_t>(i + 1);
    }
    return RoleUnknown;
}

std::wstring ToString(uint32_t flags, bool withPrefix) {
    std::wstring text;
    for (const Role& role : Roles) {
        if ((flags & role.flag) == 0) continue;
        if (!text.empty()) text += L", ";
        if (withPrefix) text += Prefix;
        text += role.name;
    }
    if (text.empty()) {
        if (withPrefix) text += Prefix;
        text += L"Unknown";
    }
    return text;
}

}  // namespace flhelper::RoleFlags
