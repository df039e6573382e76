#pragma once

#include <memory>
#include <string>

#include "Application/Shared/CUserInfo.h"

namespace flshared {

// The names of the process owner's account, and the display name this user goes by.
class CCurrentUserInfoMac : public CUserInfo {
public:
    static std::shared_ptr<CCurrentUserInfoMac> Create();
    ~CCurrentUserInfoMac() override;

    // The owner's entry in the user database; empty when the owner has none.
    std::wstring GetLoginName() const override;
    std::wstring GetAlternateName() const override;
    // The first field of the comment of the owner's entry; empty when there is none.
    std::wstring GetFullName() const override;
    std::wstring GetAdditionalName() const override;

    // From the process-wide settings: the buddy display name while logged in to the buddy list, else
    // "Meeting_UserName"; an empty name or "System Administrator" is replaced by the full name, or by the
    // login name when the full name is not usable either. Throws flstd::CException without settings.
    static std::wstring GetUserDisplayName();
    // From the process-wide settings: "BuddyDisplayName", else "BuddyLoginName" while logged in to the
    // buddy list, else "Username". Throws flstd::CException without settings.
    static std::wstring GetUserInfo();

private:
    CCurrentUserInfoMac() = default;
};

}  // namespace flshared
