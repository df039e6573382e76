#pragma once

#include <memory>

#include "Core/Helper/Crypto/Hash/ICryptoStream.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// An authenticated cipher that encrypts or decrypts a message piece by piece through a crypto stream.
class IPutableCipher {
public:
    virtual ~IPutableCipher() = default;

    // A stream that has already produced the message's prefix (nonce length and a fresh nonce) and
    // encrypts what is put into it; Finish appends the tag.
    virtual std::shared_ptr<ICryptoStream> EncryptPut(const IRandomSource& randomSource) const = 0;
    // A stream that decrypts the ciphertext-and-tag put into it under `nonce`; Finish checks the tag.
    // What Put returns is not authenticated until Finish has succeeded.
    virtual std::shared_ptr<ICryptoStream> DecryptPut(const flstd::ByteArrayWrapper& nonce) const = 0;
};

}  // namespace flencrypt
