#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Cipher/CipherBase.h"
#include "Core/Helper/Crypto/Cipher/IPutableCipher.h"
#include "Core/Helper/Crypto/Cipher/SimpleCipher.h"

namespace CryptoPP {
class AuthenticatedSymmetricCipher;
}  // namespace CryptoPP

namespace flencrypt {

// An authenticated symmetric cipher with a self-describing nonce prefix. Ciphertext (integers
// little-endian): u32 nonce length N, N random nonce bytes, the ciphertext (as long as the plaintext), the
// 16-byte authentication tag. No associated data is authenticated.
//
// Failures are CryptoException with the cipher's name (GetCipherName) in front:
// - "<name>: Invalid Ciphertext, error: "Ciphertext too short"" (InvalidCipherText, code 2);
// - "<name>: Verification Failed!, error: "<library message>"" (VerificationError, code 11);
// - "<name>: Error Encrypting plaintext, error: "<library message>"" and "<name>: Error Decrypting
//   ciphertext, error: "<library message>"" (InternalError, code 6).
class CipherSymmetricAuthenticatedBase : public CipherBase, public SimpleCipher, public IPutableCipher {
public:
    // The tag every mode writes, whatever GetTagSize says.
    static constexpr size_t kWrittenTagSize = 16;

    ~CipherSymmetricAuthenticatedBase() override;

    // u32 N, a fresh nonce of GetNonceSize bytes, then EncryptSimple's output.
    flstd::ByteArrayWrapper Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                    const IRandomSource& randomSource) const override;
    // The empty input gives the empty plaintext. Fewer than 4 bytes, or a stored nonce length larger than
    // what follows the length field, fail with "Ciphertext too short"; otherwise DecryptSimple with the
    // stored nonce. `randomSource` is not used.
    flstd::ByteArrayWrapper Decrypt(const flstd::ByteArrayWrapper& ciphertext,
                                    const IRandomSource& randomSource) const override;

    // The nonce must have the size the mode accepts (GetNonceSize is always accepted).
    flstd::ByteArrayWrapper EncryptSimple(const flstd::ByteArrayWrapper& plaintext,
                                          const flstd::ByteArrayWrapper& nonce) const override;
    // A mode that needs the message length first (CCM) fails with "Ciphertext too short" when fewer than
    // the 16 tag bytes are given.
    flstd::ByteArrayWrapper DecryptSimple(const flstd::ByteArrayWrapper& ciphertextWithTag,
                                          const flstd::ByteArrayWrapper& nonce) const override;

    // Writes the same bytes as Encrypt. A mode that needs the message length first (CCM) cannot stream
    // and throws std::runtime_error "Not supported".
    std::shared_ptr<ICryptoStream> EncryptPut(const IRandomSource& randomSource) const override;
    // A mode that needs the message length first (CCM) throws std::runtime_error "Not supported".
    std::shared_ptr<ICryptoStream> DecryptPut(const flstd::ByteArrayWrapper& nonce) const override;

    // The nonce length Encrypt draws.
    virtual size_t GetNonceSize() const = 0;
    // A capacity hint, and the tag length subtracted when the mode needs the message length first. 0 here.
    virtual size_t GetTagSize() const;
    // The name that starts every error message.
    virtual std::string GetCipherName() const = 0;

protected:
    // The key must be symmetric, else CryptoException "CipherSymmetricAuthenticatedBase: Non symmetric key
    // in symmetrtic cipher" (InternalError, code 6).
    explicit CipherSymmetricAuthenticatedBase(std::shared_ptr<ICryptoKey> key);

    // A library object made by the creation slots and keyed with the key bytes and `nonce` as IV. A
    // library error propagates as CryptoPP::Exception.
    virtual std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> SetupEncryption(
        const flstd::ByteArrayWrapper& nonce) const = 0;
    virtual std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> SetupDecryption(
        const flstd::ByteArrayWrapper& nonce) const = 0;
    // New, unkeyed library objects of the mode.
    virtual std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CreateEncryptionObject() const = 0;
    virtual std::unique_ptr<CryptoPP::AuthenticatedSymmetricCipher> CreateDecryptionObject() const = 0;

private:
    // Encrypts into a new buffer that starts with `prefixLength` bytes left for the caller.
    flstd::ByteArrayWrapper EncryptWithPrefix(const flstd::ByteArrayWrapper& plaintext,
                                              const flstd::ByteArrayWrapper& nonce,
                                              size_t prefixLength) const;
    // Decrypts `length` bytes of ciphertext and tag at `data`.
    flstd::ByteArrayWrapper DecryptSpan(const uint8_t* data, uint64_t length,
                                        const flstd::ByteArrayWrapper& nonce) const;
    // Whether the mode's library objects need the message length before any data (asks a fresh object).
    bool NeedsMessageLengthFirst() const;
};

}  // namespace flencrypt
