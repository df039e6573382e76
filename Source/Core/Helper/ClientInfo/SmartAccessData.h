#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The credentials of a smart-access connection that the client attaches to its requests to the
// infrastructure. Written as a command of class 88, type 2, whose serialised form travels as one byte-array
// parameter of the outer request; never read back.
//
// The password digest is the MD5 of the password, as base64 text, because that is what the infrastructure
// reads; it is kept for that and nothing else. Neither the digest nor the session secret ever appears in the
// text form.
class SmartAccessData {
public:
    static constexpr uint8_t CommandType = 2;

    static constexpr uint8_t ParamAccess = 1;
    static constexpr uint8_t ParamAccount = 2;
    static constexpr uint8_t ParamTargetBuddy = 3;
    static constexpr uint8_t ParamPasswordHash = 4;
    static constexpr uint8_t ParamSessionSecret = 5;
    static constexpr uint8_t ParamSessionId = 6;

    // What the text form shows for the digest and the secret.
    static constexpr const wchar_t* MarkerSet = L"set";
    static constexpr const wchar_t* MarkerUnset = L"unset";

    // All numbers 0, an empty digest and an empty secret.
    SmartAccessData() = default;

    // The kind of smart access; 0 makes the record inactive.
    void SetAccess(uint32_t access) { m_access = access; }
    void SetAccount(int32_t account) { m_account = account; }
    // The id of the target partner.
    void SetTargetBuddy(int32_t targetBuddy) { m_targetBuddy = targetBuddy; }
    // The MD5 digest of the password as base64 text.
    void SetPasswordHash(const std::wstring& passwordHash) { m_passwordHash = passwordHash; }
    // Shares the given byte array.
    void SetSessionSecret(const flstd::ByteArrayWrapper& secret) { m_sessionSecret = secret; }
    void SetSessionId(int32_t sessionId) { m_sessionId = sessionId; }

    uint32_t GetAccess() const { return m_access; }

    // Class 88, type 2. An inactive record (Access 0) carries nothing else. Otherwise: 1 Access (always),
    // 2 Account and 3 TargetBuddy (int32, not 0), 4 the digest (wide string, not empty), 5 the secret's raw
    // bytes (not empty), 6 SessionId (int32, not 0).
    BCommand ToBCommand() const;

    // "SmartAccessData Access=<n> Account=<n> TargetBuddy=<n> PaswwordMD5HashB64Enc=<set|unset>
    // SessionSecret=<set|unset> SessionId=<n>": the digest and the secret show only whether they are set.
    std::wstring ToString() const;

private:
    uint32_t m_access = 0;
    int32_t m_account = 0;
    int32_t m_targetBuddy = 0;
    std::wstring m_passwordHash;
    flstd::ByteArrayWrapper m_sessionSecret;
    int32_t m_sessionId = 0;
};

}  // namespace flhelper
