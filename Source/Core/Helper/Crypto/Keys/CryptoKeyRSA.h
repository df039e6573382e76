#pragma once

#include <cryptopp/integer.h>
#include <cryptopp/rsa.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Core/Helper/Crypto/Keys/CryptoKey.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

class CryptoKeyRSA;

// Reads the RSA key data of a packed key (everything after the 8-byte header) into `key`, whose flags
// have already been taken from the header: u16 sub-header size (the offset of n), u16 length of n, u16
// length of e, u16 length of d (0 without the private part), then n, e and d as unsigned big-endian
// integers. Throws CryptoException (InvalidKey): "UnpackKey: not enought data", "UnpackKey: wrong length",
// "UnpackKey: invalid header" (d present without the decryption flag or missing with it), "Could not load
// PrivateKey, error: "<library text>"" and "Could not load PublicKey, error: "<library text>"".
void UnpackKey(CryptoKeyRSA& key, const uint8_t* data, size_t length);

// An RSA key (type 1): the private function (n, e, d and the derived values) when the key holds its
// private part, and always the public function (n, e).
class CryptoKeyRSA : public CryptoKey {
public:
    // Generates a key pair of `modulusBits` bits (public exponent 17) with the source's generator,
    // repeating until the private function passes validation at level 3.
    CryptoKeyRSA(bool wrappingKey, const IRandomSource& randomSource, unsigned modulusBits);
    // From a packed key (type 1; flags from its header), validated at level 3 with the source's
    // generator (the private function when the key holds it, else the public one). Throws
    // CryptoException (InvalidKey): "StoredDataKeyRSA: empty key import", the header's and UnpackKey's
    // failures, "StoredDataKeyRSA: invalid private key", "StoredDataKeyRSA: invalid public key".
    CryptoKeyRSA(const flstd::ByteArrayWrapper& storedData, const IRandomSource& randomSource);
    // The same with a default RandomSource.
    explicit CryptoKeyRSA(const flstd::ByteArrayWrapper& storedData);
    ~CryptoKeyRSA() override;

    bool IsSymmetric() const override { return false; }
    // Header + sub-header + n, e and d (d only when the decryption-key flag is set). Throws
    // CryptoException "Key too large to pack (>65kb)" (InvalidKey) when a number exceeds 65,535 bytes.
    flstd::ByteArrayWrapper ExportKey() const override;
    // Header + sub-header + n and e, decryption flag clear, d length 0.
    flstd::ByteArrayWrapper ExportPublicKey() const override;
    // The modulus length in bytes.
    size_t GetKeySize() const override;

    // The private function; null when the key holds no private part.
    std::shared_ptr<const CryptoPP::InvertibleRSAFunction> GetPrivateFunction() const { return m_private; }
    // The public function (n, e).
    std::shared_ptr<const CryptoPP::RSAFunction> GetPublicFunction() const { return m_public; }

protected:
    // An empty pair (an empty public function, no private function) for subclasses that fill in the
    // numbers themselves with SetPublicNumbers.
    CryptoKeyRSA(KeyType type, bool wrappingKey);

    // Sets n and e of the public function (the private function is left as it is).
    void SetPublicNumbers(const CryptoPP::Integer& n, const CryptoPP::Integer& e);

private:
    friend void UnpackKey(CryptoKeyRSA& key, const uint8_t* data, size_t length);

    flstd::ByteArrayWrapper Pack(bool withPrivatePart) const;

    std::shared_ptr<CryptoPP::InvertibleRSAFunction> m_private;
    std::shared_ptr<CryptoPP::RSAFunction> m_public;
};

}  // namespace flencrypt
