#pragma once

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// An authenticated cipher run with a nonce the caller chooses. The caller must never use one nonce twice
// under the same key.
class SimpleCipher {
public:
    virtual ~SimpleCipher() = default;

    // The ciphertext followed by the authentication tag.
    virtual flstd::ByteArrayWrapper EncryptSimple(const flstd::ByteArrayWrapper& plaintext,
                                                  const flstd::ByteArrayWrapper& nonce) const = 0;
    // The plaintext of a ciphertext followed by its tag; fails when the tag does not match.
    virtual flstd::ByteArrayWrapper DecryptSimple(const flstd::ByteArrayWrapper& ciphertextWithTag,
                                                  const flstd::ByteArrayWrapper& nonce) const = 0;
};

}  // namespace flencrypt
