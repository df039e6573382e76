#pragma once

#include <memory>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/CommandCrypto/ICommandSignatureVerifier.h"
#include "Core/Helper/Crypto/CommandCrypto/ICommandSymDecryptor.h"
#include "Core/Helper/Crypto/CommandCrypto/ICommandSymEncryptor.h"
#include "Core/Helper/Crypto/Hash/ISignature.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/SecureNetwork/Handshake/CipherFactory.h"
#include "Core/SecureNetwork/Handshake/ICommandAsymDecryptor.h"
#include "Core/SecureNetwork/Handshake/ICommandAsymEncryptor.h"
#include "Core/SecureNetwork/Handshake/ICommandCertificateVerifier.h"
#include "Core/SecureNetwork/Handshake/ISupportedCiphers.h"

namespace flsecurenetwork {

// Where the secure network gets the objects that encrypt, decrypt and check whole commands, so that each
// can be replaced behind its interface (tests substitute their own). Every operation returns a new object.
class ICommandCryptoFactory {
public:
    virtual ~ICommandCryptoFactory() = default;

    virtual std::shared_ptr<flencrypt::IRandomSource> CreateRandomSource() const = 0;
    // Decrypts commands encrypted for the holder of `privateKey`, under the cipher of `cipherFactory`.
    virtual std::shared_ptr<ICommandAsymDecryptor> CreateAsymDecryptor(
        std::shared_ptr<flencrypt::ICryptoKey> privateKey,
        std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const = 0;
    // Makes such decryptors for the ciphers of `supportedCiphers`.
    virtual std::shared_ptr<ICommandAsymDecryptor::IFactory> CreateAsymDecryptorFactory(
        std::shared_ptr<flencrypt::ICryptoKey> privateKey,
        std::shared_ptr<ISupportedCiphers> supportedCiphers) const = 0;
    // Encrypts commands for the holder of the private key that matches `publicKey`.
    virtual std::shared_ptr<ICommandAsymEncryptor> CreateAsymEncryptor(
        std::shared_ptr<flencrypt::ICryptoKey> publicKey,
        std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const = 0;
    virtual std::shared_ptr<ICommandAsymEncryptor::IFactory> CreateAsymEncryptorFactory(
        std::shared_ptr<flencrypt::ICryptoKey> publicKey,
        std::shared_ptr<ISupportedCiphers> supportedCiphers) const = 0;
    // Decrypts under the session key.
    virtual std::shared_ptr<ICommandSymDecryptor> CreateSymDecryptor(
        std::shared_ptr<flencrypt::ICryptoKey> key,
        std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const = 0;
    // Encrypts under the session key.
    virtual std::shared_ptr<ICommandSymEncryptor> CreateSymEncryptor(
        std::shared_ptr<flencrypt::ICryptoKey> key,
        std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const = 0;
    // Checks machine certificates issued under `rootCertificate`; `defaultCACertificate` serves commands
    // that carry no CA certificate.
    virtual std::shared_ptr<ICommandCertificateVerifier> CreateCertificateVerifier(
        const flencrypt::Certificate& rootCertificate,
        const flencrypt::Certificate& defaultCACertificate) const = 0;
    // Checks self-signed machine certificates.
    virtual std::shared_ptr<ICommandCertificateVerifier> CreateSelfSignedCertificateVerifier() const = 0;
    // Verifies commands signed by the holder of the certificate's key.
    virtual std::shared_ptr<ICommandSignatureVerifier> CreateSignatureVerifier(
        const flencrypt::Certificate& certificate) const = 0;
    virtual std::shared_ptr<ICommandSignatureVerifier::IFactory> CreateSignatureVerifierFactory() const = 0;
    // Signs with the RSA key (RSASSA-PSS with SHA-512).
    virtual std::shared_ptr<flencrypt::ISignature> CreateSignature(
        std::shared_ptr<flencrypt::ICryptoKey> rsaKey) const = 0;
};

}  // namespace flsecurenetwork
