#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Settings/Passwords/CPasswordValidator.h"

namespace flclientbase {

// One password of the multi-password management: validates an entry and stores or deletes it under its
// key. The keys live in "MultiPwdMgmtIDs", the records in "MultiPwdMgmtPwdData" and the set dates in
// "MultiPwdMgmtPwdDataDate", position by position.
class CMultiplePasswordHandler : public CPasswordValidator {
public:
    // Key states.
    static constexpr int32_t NoSettings = 0;
    static constexpr int32_t NewKey = 1;
    static constexpr int32_t EmptyKey = 2;
    static constexpr int32_t ListedKey = 3;

    struct PasswordInfo {
        // The password state is Valid or Unchanged.
        bool passwordPasses = false;
        int32_t passwordState = 0;
        int32_t keyState = 0;
    };

    // Sets the key state: NoSettings without settings, EmptyKey for an empty key, ListedKey when the key
    // is in "MultiPwdMgmtIDs", else NewKey.
    CMultiplePasswordHandler(const std::wstring& key, const std::wstring& password,
                             const std::wstring& confirmation, bool strict,
                             std::shared_ptr<flsettings::ISettings> settings);

    PasswordInfo GetPasswordInfo() const;
    int32_t GetKeyState() const noexcept { return m_keyState; }

    // With a valid password and a new or listed key: stores the record (verifier under
    // CSRPPasswordHelper::GetMyIdentifier, fresh salt) and the current UTC time at the key's position, a
    // new key at the end of the lists. Lists shorter than the key list are filled with empty entries up
    // to the key's position. Nothing else is written; true when it wrote.
    bool StorePassword();

    // With a listed key: removes the key and the record and date at its position. True when it wrote.
    bool DeletePassword();

private:
    std::wstring m_key;
    int32_t m_keyState = NoSettings;
};

}  // namespace flclientbase
