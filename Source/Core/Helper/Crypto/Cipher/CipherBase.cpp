#include "Core/Helper/Crypto/Cipher/CipherBase.h"

#include <utility>

namespace flencrypt {

CipherBase::CipherBase(std::shared_ptr<ICryptoKey> key) : m_key(std::move(key)) {}

CipherBase::~CipherBase() = default;

flstd::ByteArrayTuple CipherBase::EncryptBuffer(const flstd::ByteArrayTuple& plaintext,
                                                const IRandomSource& randomSource) const {
    return Encrypt(flstd::ByteArrayWrapper::FromByteArrayTuple(plaintext), randomSource).ToByteArrayTuple();
}

flstd::ByteArrayTuple CipherBase::DecryptBuffer(const flstd::ByteArrayTuple& ciphertext,
                                                const IRandomSource& randomSource) const {
    return Decrypt(flstd::ByteArrayWrapper::FromByteArrayTuple(ciphertext), randomSource).ToByteArrayTuple();
}

}  // namespace flencrypt
