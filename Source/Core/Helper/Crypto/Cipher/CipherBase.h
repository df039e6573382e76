#pragma once

#include <memory>

#include "Core/Helper/Crypto/Cipher/ICipher.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"

namespace flencrypt {

// What every cipher shares: the key, and the tuple forms of Encrypt and Decrypt.
class CipherBase : public ICipher {
public:
    ~CipherBase() override;

    // Converts (sharing the buffer), calls Encrypt and hands the result's buffer back.
    flstd::ByteArrayTuple EncryptBuffer(const flstd::ByteArrayTuple& plaintext,
                                        const IRandomSource& randomSource) const override;
    // Converts (sharing the buffer), calls Decrypt and hands the result's buffer back.
    flstd::ByteArrayTuple DecryptBuffer(const flstd::ByteArrayTuple& ciphertext,
                                        const IRandomSource& randomSource) const override;

    const std::shared_ptr<ICryptoKey>& GetKey() const noexcept { return m_key; }

protected:
    explicit CipherBase(std::shared_ptr<ICryptoKey> key);

private:
    std::shared_ptr<ICryptoKey> m_key;
};

}  // namespace flencrypt
