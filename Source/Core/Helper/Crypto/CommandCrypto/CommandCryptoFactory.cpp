#include "Core/Helper/Crypto/CommandCrypto/CommandCryptoFactory.h"

#include <utility>

#include "Core/Helper/Crypto/CommandCrypto/CommandSignatureVerifier.h"
#include "Core/Helper/Crypto/CommandCrypto/CommandSymCryptor.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/SecureNetwork/Handshake/CommandAsymDecryptor.h"
#include "Core/SecureNetwork/Handshake/CommandAsymEncryptor.h"
#include "Core/SecureNetwork/Handshake/CommandCertificateVerifier.h"
#include "Core/SecureNetwork/Handshake/CommandSelfSignedCertificateVerifier.h"
#include "Core/SecureNetwork/Handshake/SecureNetworkCACertificateVerifier.h"

namespace flsecurenetwork {

std::shared_ptr<flencrypt::IRandomSource> CommandCryptoFactory::CreateRandomSource() const {
    return std::make_shared<flencrypt::RandomSource>();
}

std::shared_ptr<ICommandAsymDecryptor> CommandCryptoFactory::CreateAsymDecryptor(
    std::shared_ptr<flencrypt::ICryptoKey> privateKey,
    std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const {
    return std::make_shared<CommandAsymDecryptor>(std::move(privateKey), std::move(cipherFactory));
}

std::shared_ptr<ICommandAsymDecryptor::IFactory> CommandCryptoFactory::CreateAsymDecryptorFactory(
    std::shared_ptr<flencrypt::ICryptoKey> privateKey,
    std::shared_ptr<ISupportedCiphers> supportedCiphers) const {
    return std::make_shared<CommandAsymDecryptor::Factory>(std::move(privateKey),
                                                           std::move(supportedCiphers));
}

std::shared_ptr<ICommandAsymEncryptor> CommandCryptoFactory::CreateAsymEncryptor(
    std::shared_ptr<flencrypt::ICryptoKey> publicKey,
    std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const {
    return std::make_shared<CommandAsymEncryptor>(std::move(publicKey), std::move(cipherFactory));
}

std::shared_ptr<ICommandAsymEncryptor::IFactory> CommandCryptoFactory::CreateAsymEncryptorFactory(
    std::shared_ptr<flencrypt::ICryptoKey> publicKey,
    std::shared_ptr<ISupportedCiphers> supportedCiphers) const {
    return std::make_shared<CommandAsymEncryptor::Factory>(std::move(publicKey), std::move(supportedCiphers));
}

std::shared_ptr<ICommandSymDecryptor> CommandCryptoFactory::CreateSymDecryptor(
    std::shared_ptr<flencrypt::ICryptoKey> key,
    std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const {
    return std::make_shared<CommandSymCryptor>(std::move(key), std::move(cipherFactory));
}

std::shared_ptr<ICommandSymEncryptor> CommandCryptoFactory::CreateSymEncryptor(
    std::shared_ptr<flencrypt::ICryptoKey> key,
    std::shared_ptr<flencrypt::CipherFactory> cipherFactory) const {
    return std::make_shared<CommandSymCryptor>(std::move(key), std::move(cipherFactory));
}

std::shared_ptr<ICommandCertificateVerifier> CommandCryptoFactory::CreateCertificateVerifier(
    const flencrypt::Certificate& rootCertificate, const flencrypt::Certificate& defaultCACertificate) const {
    return std::make_shared<CommandCertificateVerifier>(
        std::make_unique<SecureNetworkCACertificateVerifier>(rootCertificate), defaultCACertificate);
}

std::shared_ptr<ICommandCertificateVerifier> CommandCryptoFactory::CreateSelfSignedCertificateVerifier()
    const {
    return std::make_shared<CommandSelfSignedCertificateVerifier>();
}

std::shared_ptr<ICommandSignatureVerifier> CommandCryptoFactory::CreateSignatureVerifier(
    const flencrypt::Certificate& certificate) const {
    return std::make_shared<CommandSignatureVerifier>(certificate);
}

std::shared_ptr<ICommandSignatureVerifier::IFactory> CommandCryptoFactory::CreateSignatureVerifierFactory()
    const {
    return std::make_shared<CommandSignatureVerifier::Factory>();
}

std::shared_ptr<flencrypt::ISignature> CommandCryptoFactory::CreateSignature(
    std::shared_ptr<flencrypt::ICryptoKey> rsaKey) const {
    return std::make_shared<flencrypt::SignatureRSA_SHA2_512>(rsaKey);
}

}  // namespace flsecurenetwork
