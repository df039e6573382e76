#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "CommandCryptoTestSupport.h"
#include "Core/Helper/Crypto/Certificate/RootCertificates.h"
#include "Core/Helper/Crypto/CommandCrypto/CommandCryptoFactory.h"
#include "Core/Helper/Crypto/CommandCrypto/CommandSignatureVerifier.h"
#include "Core/Helper/Crypto/CommandCrypto/CommandSymCryptor.h"
#include "Core/Helper/Crypto/Hash/SignableRepresentation.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/SecureNetwork/Handshake/CommandAsymDecryptor.h"
#include "Core/SecureNetwork/Handshake/CommandAsymEncryptor.h"
#include "Core/SecureNetwork/Handshake/CommandCertificateVerifier.h"
#include "Core/SecureNetwork/Handshake/CommandSelfSignedCertificateVerifier.h"
#include "Core/SecureNetwork/Handshake/SecureNetworkCACertificateVerifier.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::BlockCipherMode;
using flhelper::BCommand;
using flsecurenetwork::CommandCryptoFactory;
using fltest::Bytes;

// A cipher table that is never asked anything here: the factories only hold it.
class UnusedCiphers : public flsecurenetwork::ISupportedCiphers {
public:
    bool IsSupported(int32_t) const override { return false; }
    const std::vector<int32_t>& GetSupported() const override { return m_none; }
    std::shared_ptr<flencrypt::CipherFactory> CreateCipherFactory(int32_t) const override { return nullptr; }
    int32_t ChooseCommon(const std::vector<int32_t>&) const override { return 0; }

private:
    std::vector<int32_t> m_none;
};

class CommandCryptoFactoryTest : public fltest::CoreRuntime {
protected:
    const CommandCryptoFactory m_factory;
    const std::shared_ptr<flencrypt::ICryptoKey> m_sessionKey =
        std::make_shared<flencrypt::CryptoKeyAES>(false, flencrypt::RandomSource());
    const std::shared_ptr<flencrypt::CipherFactory> m_cipherFactory =
        std::make_shared<fltest::TestCipherFactory>(BlockCipherMode::GCM);
};

TEST_F(CommandCryptoFactoryTest, SymmetricViewsShareOneCryptorKind) {
    const auto encryptor = m_factory.CreateSymEncryptor(m_sessionKey, m_cipherFactory);
    const auto decryptor = m_factory.CreateSymDecryptor(m_sessionKey, m_cipherFactory);
    ASSERT_NE(dynamic_cast<const flsecurenetwork::CommandSymCryptor*>(encryptor.get()), nullptr);
    ASSERT_NE(dynamic_cast<const flsecurenetwork::CommandSymCryptor*>(decryptor.get()), nullptr);

    const auto random = m_factory.CreateRandomSource();
    ASSERT_NE(dynamic_cast<const flencrypt::RandomSource*>(random.get()), nullptr);

    BCommand command(6, 15);
    command.AddParamUInt32(1, 77);
    BCommand outer(4, 15);
    outer.AddParam(2, encryptor->EncryptCommand(command, *random).value());
    EXPECT_EQ(decryptor->DecryptCommand(outer, 2, *random), command);
}

TEST_F(CommandCryptoFactoryTest, NullKeysAndFactoriesAreRefused) {
    const auto ciphers = std::make_shared<UnusedCiphers>();
    const auto key = fltest::SignerKey();
    EXPECT_THROW(m_factory.CreateSymEncryptor(nullptr, m_cipherFactory), std::logic_error);
    EXPECT_THROW(m_factory.CreateSymDecryptor(m_sessionKey, nullptr), std::logic_error);
    EXPECT_THROW(m_factory.CreateAsymEncryptor(nullptr, m_cipherFactory), std::logic_error);
    EXPECT_THROW(m_factory.CreateAsymDecryptor(key, nullptr), std::logic_error);
    EXPECT_THROW(m_factory.CreateAsymEncryptorFactory(key, nullptr), std::logic_error);
    EXPECT_THROW(m_factory.CreateAsymDecryptorFactory(nullptr, ciphers), std::logic_error);
}

TEST_F(CommandCryptoFactoryTest, AsymmetricObjectsHoldWhatTheyWereGiven) {
    const auto ciphers = std::make_shared<UnusedCiphers>();
    const std::shared_ptr<flencrypt::ICryptoKey> key = fltest::SignerKey();

    const auto encryptor = std::dynamic_pointer_cast<flsecurenetwork::CommandAsymEncryptor>(
        m_factory.CreateAsymEncryptor(key, m_cipherFactory));
    ASSERT_NE(encryptor, nullptr);
    EXPECT_EQ(encryptor->GetPublicKey(), key);
    EXPECT_EQ(encryptor->GetCipherFactory(), m_cipherFactory);

    const auto decryptor = std::dynamic_pointer_cast<flsecurenetwork::CommandAsymDecryptor>(
        m_factory.CreateAsymDecryptor(key, m_cipherFactory));
    ASSERT_NE(decryptor, nullptr);
    EXPECT_EQ(decryptor->GetPrivateKey(), key);
    EXPECT_EQ(decryptor->GetCipherFactory(), m_cipherFactory);

    const auto encryptorFactory = std::dynamic_pointer_cast<flsecurenetwork::CommandAsymEncryptor::Factory>(
        m_factory.CreateAsymEncryptorFactory(key, ciphers));
    ASSERT_NE(encryptorFactory, nullptr);
    EXPECT_EQ(encryptorFactory->GetPublicKey(), key);
    EXPECT_EQ(encryptorFactory->GetSupportedCiphers(), ciphers);

    const auto decryptorFactory = std::dynamic_pointer_cast<flsecurenetwork::CommandAsymDecryptor::Factory>(
        m_factory.CreateAsymDecryptorFactory(key, ciphers));
    ASSERT_NE(decryptorFactory, nullptr);
    EXPECT_EQ(decryptorFactory->GetPrivateKey(), key);
    EXPECT_EQ(decryptorFactory->GetSupportedCiphers(), ciphers);
}

TEST_F(CommandCryptoFactoryTest, CertificateVerifierOwnsAVerifierOfTheRoot) {
    const flencrypt::Certificate root = flencrypt::CreateRootCertificate(fltest::SignerKey()).certificate;
    const flencrypt::Certificate defaultCA = flencrypt::CreateRootCertificate(fltest::OtherKey()).certificate;

    const auto verifier = std::dynamic_pointer_cast<flsecurenetwork::CommandCertificateVerifier>(
        m_factory.CreateCertificateVerifier(root, defaultCA));
    ASSERT_NE(verifier, nullptr);
    EXPECT_EQ(verifier->GetDefaultCACertificate().Serialize(), defaultCA.Serialize());
    const auto* caVerifier = dynamic_cast<const flsecurenetwork::SecureNetworkCACertificateVerifier*>(
        &verifier->GetCACertificateVerifier());
    ASSERT_NE(caVerifier, nullptr);
    EXPECT_EQ(caVerifier->GetCACertificate().Serialize(), root.Serialize());

    EXPECT_NE(dynamic_cast<const flsecurenetwork::CommandSelfSignedCertificateVerifier*>(
                  m_factory.CreateSelfSignedCertificateVerifier().get()),
              nullptr);
}

TEST_F(CommandCryptoFactoryTest, SignaturesAndSignatureVerifiers) {
    const flencrypt::Certificate certificate =
        flencrypt::CreateRootCertificate(fltest::SignerKey()).certificate;
    const auto verifier = std::dynamic_pointer_cast<flsecurenetwork::CommandSignatureVerifier>(
        m_factory.CreateSignatureVerifier(certificate));
    ASSERT_NE(verifier, nullptr);
    EXPECT_EQ(verifier->GetCertificate().Serialize(), certificate.Serialize());

    const auto verifierFactory = m_factory.CreateSignatureVerifierFactory();
    ASSERT_NE(dynamic_cast<const flsecurenetwork::CommandSignatureVerifier::Factory*>(verifierFactory.get()),
              nullptr);
    EXPECT_NE(verifierFactory->Create(certificate), nullptr);

    // The signer's signatures verify through a command signature verifier of its certificate.
    const std::shared_ptr<flencrypt::ISignature> signer = m_factory.CreateSignature(fltest::SignerKey());
    ASSERT_NE(dynamic_cast<const flencrypt::SignatureRSA_SHA2_512*>(signer.get()), nullptr);
    BCommand command(1, 15);
    command.AddParam(1, Bytes("signed content"));
    const uint8_t list[] = {1, 10};
    command.AddParam(10, flstd::ByteArrayWrapper(list, sizeof(list)));
    command.AddParam(
        11, signer->Sign(flencrypt::GetSignableRepresentation(command, 10), flencrypt::RandomSource()));
    EXPECT_TRUE(verifier->Verify(command, 10, 11, {1}, {}));

    EXPECT_THROW(m_factory.CreateSignature(m_sessionKey), flencrypt::CryptoException);
}

}  // namespace
