#pragma once

#include <optional>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flsecurenetwork {

// Encrypts for the peer under the negotiated session key. Failures are logged and give an empty result.
class ICommandSymEncryptor {
public:
    virtual ~ICommandSymEncryptor() = default;

    // The command's wire form, encrypted.
    virtual std::optional<flstd::ByteArrayWrapper> EncryptCommand(
        const flhelper::BCommand& command, const flencrypt::IRandomSource& randomSource) const = 0;
    // The bytes, encrypted.
    virtual std::optional<flstd::ByteArrayWrapper> EncryptBytes(
        const flstd::ByteArrayWrapper& plaintext, const flencrypt::IRandomSource& randomSource) const = 0;
};

}  // namespace flsecurenetwork
