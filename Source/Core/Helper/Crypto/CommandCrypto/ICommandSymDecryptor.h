#pragma once

#include <cstdint>
#include <optional>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flsecurenetwork {

// Decrypts what the peer encrypted under the negotiated session key. Failures are logged and give an empty
// result; bad data never throws.
class ICommandSymDecryptor {
public:
    virtual ~ICommandSymDecryptor() = default;

    // Decrypts the parameter `paramId` of `command` and parses the plaintext as one whole command.
    virtual std::optional<flhelper::BCommand> DecryptCommand(
        const flhelper::BCommand& command, uint8_t paramId,
        const flencrypt::IRandomSource& randomSource) const = 0;
    // Decrypts and authenticates the bytes.
    virtual std::optional<flstd::ByteArrayWrapper> DecryptBytes(
        const flstd::ByteArrayWrapper& ciphertext, const flencrypt::IRandomSource& randomSource) const = 0;
};

}  // namespace flsecurenetwork
