#include "Core/Helper/Crypto/Cipher/CipherPassword.h"

#include <cryptopp/misc.h>

#include <cstring>
#include <string>
#include <utility>

#include "Core/Helper/Crypto/Keys/RandomHelpers.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

namespace {

void WriteU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t ReadU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

// Wipes a derived key when it goes out of scope, also when decryption fails.
class DerivedKeyWiper {
public:
    explicit DerivedKeyWiper(const flstd::ByteArrayWrapper& key) : m_key(key) {}
    ~DerivedKeyWiper() {
        if (!m_key.IsEmpty()) {
            CryptoPP::SecureWipeBuffer(m_key.GetData(), static_cast<size_t>(m_key.GetLength()));
        }
    }
    DerivedKeyWiper(const DerivedKeyWiper&) = delete;
    DerivedKeyWiper& operator=(const DerivedKeyWiper&) = delete;

private:
    flstd::ByteArrayWrapper m_key;
};

}  // namespace

CipherPassword::CipherPassword(std::shared_ptr<ICryptoKey> key)
    : CipherAESCBC(std::move(key), DerivedKeyTag{}) {
    if (GetKey() && GetKey()->GetKeyType() == KeyType::Password) {
        m_passwordKey = std::dynamic_pointer_cast<const CryptoKeyPassword>(GetKey());
    }
    if (!m_passwordKey) {
        throw CryptoException("StoredDataCipherPassword: Non Password key in Password crypto",
                              CryptoError::InternalError);
    }
}

CipherPassword::~CipherPassword() = default;

flstd::ByteArrayWrapper CipherPassword::Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                                const IRandomSource& randomSource) const {
    flstd::ByteArrayWrapper salt;
    {
        auto generator = randomSource.CreateGenerator();
        salt = GenerateRandomBytes(*generator, kSaltLength);
    }
    const flstd::ByteArrayWrapper derivedKey = m_passwordKey->DeriveKey(salt, kIterations, kDerivedKeyLength);
    const DerivedKeyWiper wiper(derivedKey);
    const flstd::ByteArrayWrapper body = EncryptWithKey(plaintext, derivedKey, randomSource);

    flstd::ByteArrayWrapper result(kHeaderSize + kSaltLength + body.GetLength());
    uint8_t* out = result.GetData();
    WriteU16(out, kHeaderSize);
    WriteU16(out + 2, kIterations);
    WriteU16(out + 4, kDerivedKeyLength);
    WriteU16(out + 6, kSaltLength);
    std::memcpy(out + kHeaderSize, salt.GetData(), kSaltLength);
    if (!body.IsEmpty()) {
        std::memcpy(out + kHeaderSize + kSaltLength, body.GetData(), static_cast<size_t>(body.GetLength()));
    }
    return result;
}

flstd::ByteArrayWrapper CipherPassword::Decrypt(const flstd::ByteArrayWrapper& ciphertext,
                                                const IRandomSource& /*randomSource*/) const {
    const uint64_t length = ciphertext.IsEmpty() ? 0 : ciphertext.GetLength();
    if (length < kHeaderSize) {
        throw CryptoException("StoredDataCipherPassword::Decrypt: invalid ciphertext",
                              CryptoError::InvalidCipherText);
    }
    const uint8_t* in = ciphertext.GetData();
    const uint16_t headerSize = ReadU16(in);
    const uint16_t iterations = ReadU16(in + 2);
    const uint16_t keyLength = ReadU16(in + 4);
    const uint16_t saltLength = ReadU16(in + 6);
    const uint64_t bodyOffset = static_cast<uint64_t>(headerSize) + saltLength;
    if (length < bodyOffset) {
        throw CryptoException("StoredDataCipherPassword::Decrypt: invalid ciphertext (too small)",
                              CryptoError::InvalidCipherText);
    }
    // The stored parameters are honoured, so data written with other counts or lengths still decrypts. The
    // derived key must be an AES key, though: a length the cipher cannot use would only cost the
    // derivation's work (up to 65,535 iterations for each of up to 1,024 output blocks) before failing.
    if (keyLength != 0 && keyLength != 16 && keyLength != 24 && keyLength != 32) {
        throw CryptoException("StoredDataCipherPassword::Decrypt: invalid ciphertext (key length " +
                                  std::to_string(keyLength) + ")",
                              CryptoError::InvalidCipherText);
    }
    const flstd::ByteArrayWrapper salt(in + headerSize, saltLength);
    const flstd::ByteArrayWrapper derivedKey = m_passwordKey->DeriveKey(salt, iterations, keyLength);
    const DerivedKeyWiper wiper(derivedKey);
    const flstd::ByteArrayWrapper body(in + bodyOffset, length - bodyOffset);
    return DecryptWithKey(body, derivedKey);
}

}  // namespace flencrypt
