#pragma once

#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// A cipher bound to one key: turns plaintext byte arrays into self-contained ciphertexts and back. Cipher
// objects hold only their key and build their library objects afresh on every call, so one cipher may
// serve any number of messages (one call at a time per object is not required: calls share no state).
// Every failure is a flencrypt::CryptoException; nothing is returned on failure.
class ICipher {
public:
    virtual ~ICipher() = default;

    // IVs, salts, nonces and RSA padding draw from `randomSource`.
    virtual flstd::ByteArrayWrapper Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                            const IRandomSource& randomSource) const = 0;
    // The length-and-shared-buffer form of Encrypt.
    virtual flstd::ByteArrayTuple EncryptBuffer(const flstd::ByteArrayTuple& plaintext,
                                                const IRandomSource& randomSource) const = 0;
    // The symmetric ciphers ignore `randomSource`; RSA uses it for blinding.
    virtual flstd::ByteArrayWrapper Decrypt(const flstd::ByteArrayWrapper& ciphertext,
                                            const IRandomSource& randomSource) const = 0;
    // The length-and-shared-buffer form of Decrypt.
    virtual flstd::ByteArrayTuple DecryptBuffer(const flstd::ByteArrayTuple& ciphertext,
                                                const IRandomSource& randomSource) const = 0;
};

}  // namespace flencrypt
