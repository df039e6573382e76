#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Core/Helper/Crypto/CommandCrypto/ICommandSymDecryptor.h"
#include "Core/Helper/Crypto/CommandCrypto/ICommandSymEncryptor.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Std/nn.h"
#include "Core/SecureNetwork/Handshake/CipherFactory.h"

namespace flsecurenetwork {

// Encrypts and decrypts commands and bytes with the session key under the negotiated cipher (AES-EAX,
// AES-CCM or AES-GCM). Every call makes a new cipher from the factory, so calls share no cipher state and
// may run on any thread; the random source passed in decides the thread rules for randomness.
//
// Crypto failures and bad data are logged at level 300 and give an empty result; nothing is thrown for
// them. Other exceptions (out of memory) pass through.
class CommandSymCryptor : public ICommandSymDecryptor, public ICommandSymEncryptor {
public:
    // Both must be set; a null one throws std::logic_error ("nn_checked nullable is null").
    CommandSymCryptor(std::shared_ptr<flencrypt::ICryptoKey> key,
                      std::shared_ptr<flencrypt::CipherFactory> cipherFactory);

    // Nothing, after a log line, when the parameter is absent or empty ("CommandSymCryptor::Decrypt: empty
    // encrypted data parameter"), when it does not decrypt (see DecryptBytes), or when the plaintext is not
    // exactly one command: trailing bytes, or no bytes at all ("CommandSymCryptor::Decrypt: deserialization
    // of decrypted BCommand failed").
    std::optional<flhelper::BCommand> DecryptCommand(
        const flhelper::BCommand& command, uint8_t paramId,
        const flencrypt::IRandomSource& randomSource) const override;
    // Nothing when the cipher cannot be made or the ciphertext does not decrypt or authenticate
    // ("CommandSymCryptor::Decrypt: error decrypting data" with the exception).
    std::optional<flstd::ByteArrayWrapper> DecryptBytes(
        const flstd::ByteArrayWrapper& ciphertext,
        const flencrypt::IRandomSource& randomSource) const override;
    // Nothing when the cipher cannot be made or encryption fails ("CommandSymCryptor::Encrypt: error
    // encrypting data" with the exception).
    std::optional<flstd::ByteArrayWrapper> EncryptBytes(
        const flstd::ByteArrayWrapper& plaintext,
        const flencrypt::IRandomSource& randomSource) const override;
    // EncryptBytes of the command's wire form; a command that has no wire form (more parameters than the
    // form can count) is logged like an encryption failure and gives nothing.
    std::optional<flstd::ByteArrayWrapper> EncryptCommand(
        const flhelper::BCommand& command, const flencrypt::IRandomSource& randomSource) const override;

    const std::shared_ptr<flencrypt::ICryptoKey>& GetKey() const { return m_key.as_nullable(); }
    const std::shared_ptr<flencrypt::CipherFactory>& GetCipherFactory() const {
        return m_cipherFactory.as_nullable();
    }

private:
    // The factory's cipher over the key; throws flencrypt::CryptoException when there is none.
    std::shared_ptr<flencrypt::ICipher> MakeCipher() const;

    flstd::nn<std::shared_ptr<flencrypt::ICryptoKey>> m_key;
    flstd::nn<std::shared_ptr<flencrypt::CipherFactory>> m_cipherFactory;
};

}  // namespace flsecurenetwork
