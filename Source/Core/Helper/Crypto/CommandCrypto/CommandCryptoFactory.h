#pragma once

#include <memory>

#include "Core/Helper/Crypto/CommandCrypto/ICommandCryptoFactory.h"

namespace flsecurenetwork {

// The production command crypto. Holds no state; may be shared between threads.
//
// Objects that must hold a key or a factory refuse a null one with std::logic_error ("nn_checked nullable
// is null"); CreateSignature refuses a key that is not an RSA key with flencrypt::CryptoException.
class CommandCryptoFactory : public ICommandCryptoFactory {
public:
    // A flencrypt::RandomSource.
    std::shared_ptr<flencrypt::IRandomSource> CreateRandomSource() const override;
    // A CommandAsymDecryptor.
    std::shared_ptr<ICommandAsymDecryptor> CreateAsymDecryptor(
        std::shared_ptr<flencrypt::ICryptoKey> privateKey,
        std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const override;
    // A CommandAsymDecryptor::Factory.
    std::shared_ptr<ICommandAsymDecryptor::IFactory> CreateAsymDecryptorFactory(
        std::shared_ptr<flencrypt::ICryptoKey> privateKey,
        std::shared_ptr<ISupportedCiphers> supportedCiphers) const override;
    // A CommandAsymEncryptor.
    std::shared_ptr<ICommandAsymEncryptor> CreateAsymEncryptor(
        std::shared_ptr<flencrypt::ICryptoKey> publicKey,
        std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const override;
    // A CommandAsymEncryptor::Factory.
    std::shared_ptr<ICommandAsymEncryptor::IFactory> CreateAsymEncryptorFactory(
        std::shared_ptr<flencrypt::ICryptoKey> publicKey,
        std::shared_ptr<ISupportedCiphers> supportedCiphers) const override;
    // A CommandSymCryptor.
    std::shared_ptr<ICommandSymDecryptor> CreateSymDecryptor(
        std::shared_ptr<flencrypt::ICryptoKey> key,
        std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const override;
    // A CommandSymCryptor.
    std::shared_ptr<ICommandSymEncryptor> CreateSymEncryptor(
        std::shared_ptr<flencrypt::ICryptoKey> key,
        std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const override;
    // A CommandCertificateVerifier owning a new SecureNetworkCACertificateVerifier of the root certificate.
    std::shared_ptr<ICommandCertificateVerifier> CreateCertificateVerifier(
        const flencrypt::Certificate& rootCertificate,
        const flencrypt::Certificate& defaultCACertificate) const override;
    // A CommandSelfSignedCertificateVerifier.
    std::shared_ptr<ICommandCertificateVerifier> CreateSelfSignedCertificateVerifier() const override;
    // A CommandSignatureVerifier holding the certificate (unchecked; see CommandSignatureVerifier::Factory
    // for the checked way).
    std::shared_ptr<ICommandSignatureVerifier> CreateSignatureVerifier(
        const flencrypt::Certificate& certificate) const override;
    // A CommandSignatureVerifier::Factory.
    std::shared_ptr<ICommandSignatureVerifier::IFactory> CreateSignatureVerifierFactory() const override;
    // A flencrypt::SignatureRSA_SHA2_512.
    std::shared_ptr<flencrypt::ISignature> CreateSignature(
        std::shared_ptr<flencrypt::ICryptoKey> rsaKey) const override;
};

}  // namespace flsecurenetwork
