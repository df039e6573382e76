#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Settings/Passwords/CPasswordValidator.h"

namespace flclientbase {

// The permanent (personal) password: validates an entry and stores its record and set date in
// "PermanentPassword" and "PermanentPasswordDate".
class CPermanentPasswordHandler : public CPasswordValidator {
public:
    struct PasswordInfo {
        // The entry may be stored or kept: empty (removes the password) or valid.
        bool acceptable = false;
        int32_t state = 0;
        uint32_t minimumLength = 0;
    };

    CPermanentPasswordHandler(const std::wstring& password, const std::wstring& confirmation, bool strict,
                              std::shared_ptr<flsettings::ISettings> settings);

    PasswordInfo GetPasswordInfo() const;

    // Valid: stores the record (verifier under CSRPPasswordHelper::GetMyIdentifier, fresh salt) and the
    // current UTC time ("YYYY-MM-DDTHH:MM:SS"). Empty: stores an empty record and the current time, which
    // removes the permanent password. Any other state, or no settings: stores nothing. True when it wrote.
    // The verifier is made before anything is written, so a failure (an exception of the SRP code) changes
    // nothing.
    bool StorePassword();
};

}  // namespace flclientbase
