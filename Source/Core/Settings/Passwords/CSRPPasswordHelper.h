#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Settings/Passwords/PasswordData.h"

namespace flsettings {
class ISettings;
}

namespace flclientbase {

// The SRP side of the own passwords: the identifier their verifiers are made under, and the records made
// from a password.
class CSRPPasswordHelper {
public:
    // Every new verifier gets a salt of its own of this many random bytes.
    static constexpr uint64_t SaltSize = 32;

    // The identifier under which this installation's verifiers are made ("OwnSRPIdentifier"). Verifiers
    // made under one identifier fail under any other, so it must never change: the first call creates a
    // random UUID text (36 characters, lower case) and stores it; later calls answer the stored text. It is
    // not derived from the client ID, which is 0 before the first login and may change. Throws
    // flstd::CException when the new identifier cannot be stored (e.g. the key is enforced empty), so no
    // verifier is made under an identifier that would be lost.
    static std::wstring GetMyIdentifier(flsettings::ISettings& settings);

    // A fresh random salt of SaltSize bytes.
    static flstd::ByteArrayWrapper GenerateSalt();

    // The record (verifier, salt) of `password` under GetMyIdentifier with a fresh salt. Throws the SRP
    // code's CryptoException for an empty password or one without a UTF-8 form.
    static PasswordData CreatePasswordData(flsettings::ISettings& settings, const std::wstring& password);
};

}  // namespace flclientbase
