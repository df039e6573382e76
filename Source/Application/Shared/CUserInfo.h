#pragma once

#include <string>

namespace flshared {

// The names of a user account.
class CUserInfo {
public:
    virtual ~CUserInfo();

    // The account's short (login) name.
    virtual std::wstring GetLoginName() const = 0;
    // A second name the account may have; empty on this platform.
    virtual std::wstring GetAlternateName() const = 0;
    // The person's full name; empty when the account has none.
    virtual std::wstring GetFullName() const = 0;
    // A further name the account may have; empty on this platform.
    virtual std::wstring GetAdditionalName() const = 0;
};

}  // namespace flshared
