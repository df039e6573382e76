#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/SecureNetwork/Handshake/CommandAsymDecryptor.h"
#include "Core/SecureNetwork/Handshake/CommandAsymEncryptor.h"
#include "Core/SecureNetwork/Handshake/CommandCertificateVerifier.h"
#include "Core/SecureNetwork/Handshake/CommandSelfSignedCertificateVerifier.h"
#include "Core/SecureNetwork/Handshake/SecureNetworkCACertificateVerifier.h"
#include "Support/CoreRuntime.h"

namespace {

using flsecurenetwork::CommandAsymDecryptor;
using flsecurenetwork::CommandAsymEncryptor;
using flsecurenetwork::CommandCertificateVerifier;
using flsecurenetwork::SecureNetworkCACertificateVerifier;

// Collaborators that are only held here, never asked.
class HeldCipherFactory : public flencrypt::CipherFactory {
public:
    std::shared_ptr<flencrypt::ICipher> CreateCipher(
        const std::shared_ptr<flencrypt::ICryptoKey>&) const override {
        return nullptr;
    }
    std::shared_ptr<flencrypt::ICryptoKey> ImportKey(const flstd::ByteArrayWrapper&) const override {
        return nullptr;
    }
    std::shared_ptr<flencrypt::ICryptoKey> CreateKeyFromRandomData(
        const flstd::ByteArrayWrapper&) const override {
        return nullptr;
    }
    std::shared_ptr<flencrypt::ICryptoKey> CreateRandomKey(const flencrypt::IRandomSource&) const override {
        return nullptr;
    }
};

class HeldCiphers : public flsecurenetwork::ISupportedCiphers {
public:
    bool IsSupported(int32_t) const override { return false; }
    const std::vector<int32_t>& GetSupported() const override { return m_none; }
    std::shared_ptr<flencrypt::CipherFactory> CreateCipherFactory(int32_t) const override { return nullptr; }
    int32_t ChooseCommon(const std::vector<int32_t>&) const override { return 0; }

private:
    std::vector<int32_t> m_none;
};

// A valid certificate without key, told apart from others by its ID.
flencrypt::Certificate MakeCertificate(uint8_t idByte) {
    flhelper::BCommand command(flencrypt::Certificate::CommandType, flencrypt::Certificate::CommandClass);
    std::vector<uint8_t> id(16, idByte);
    command.AddParam(flencrypt::Certificate::ParamCertificateID, id.data(), id.size());
    return flencrypt::Certificate(command.Serialize());
}

void ExpectRefused(const std::string& what, const std::function<void()>& construct) {
    SCOPED_TRACE(what);
    try {
        construct();
        ADD_FAILURE() << "a null member was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "nn_checked nullable is null");
    }
}

class HandshakeStandInsTest : public fltest::CoreRuntime {
protected:
    // Any key object serves: these classes only hold it.
    const std::shared_ptr<flencrypt::ICryptoKey> m_key =
        std::make_shared<flencrypt::CryptoKeyAES>(false, flencrypt::RandomSource());
    const std::shared_ptr<flencrypt::CipherFactory> m_cipherFactory = std::make_shared<HeldCipherFactory>();
    const std::shared_ptr<flsecurenetwork::ISupportedCiphers> m_ciphers = std::make_shared<HeldCiphers>();
};

TEST_F(HandshakeStandInsTest, AsymmetricEncryptionRefusesNullMembers) {
    ExpectRefused("encryptor key", [&] { CommandAsymEncryptor(nullptr, m_cipherFactory); });
    ExpectRefused("encryptor cipher factory", [&] { CommandAsymEncryptor(m_key, nullptr); });
    ExpectRefused("decryptor key", [&] { CommandAsymDecryptor(nullptr, m_cipherFactory); });
    ExpectRefused("decryptor cipher factory", [&] { CommandAsymDecryptor(m_key, nullptr); });
    ExpectRefused("encryptor factory key", [&] { CommandAsymEncryptor::Factory(nullptr, m_ciphers); });
    ExpectRefused("encryptor factory ciphers", [&] { CommandAsymEncryptor::Factory(m_key, nullptr); });
    ExpectRefused("decryptor factory key", [&] { CommandAsymDecryptor::Factory(nullptr, m_ciphers); });
    ExpectRefused("decryptor factory ciphers", [&] { CommandAsymDecryptor::Factory(m_key, nullptr); });
}

TEST_F(HandshakeStandInsTest, AsymmetricEncryptionHoldsItsMembers) {
    const CommandAsymEncryptor encryptor(m_key, m_cipherFactory);
    EXPECT_EQ(encryptor.GetPublicKey(), m_key);
    EXPECT_EQ(encryptor.GetCipherFactory(), m_cipherFactory);

    const CommandAsymDecryptor decryptor(m_key, m_cipherFactory);
    EXPECT_EQ(decryptor.GetPrivateKey(), m_key);
    EXPECT_EQ(decryptor.GetCipherFactory(), m_cipherFactory);

    const CommandAsymEncryptor::Factory encryptorFactory(m_key, m_ciphers);
    EXPECT_EQ(encryptorFactory.GetPublicKey(), m_key);
    EXPECT_EQ(encryptorFactory.GetSupportedCiphers(), m_ciphers);

    const CommandAsymDecryptor::Factory decryptorFactory(m_key, m_ciphers);
    EXPECT_EQ(decryptorFactory.GetPrivateKey(), m_key);
    EXPECT_EQ(decryptorFactory.GetSupportedCiphers(), m_ciphers);
}

TEST_F(HandshakeStandInsTest, CertificateVerifiersHoldTheirCertificates) {
    const flencrypt::Certificate root = MakeCertificate(0x11);
    const flencrypt::Certificate defaultCA = MakeCertificate(0x22);
    ASSERT_TRUE(root.IsValid());
    ASSERT_TRUE(defaultCA.IsValid());

    ExpectRefused("CA-certificate verifier", [&] { CommandCertificateVerifier(nullptr, defaultCA); });

    auto caVerifier = std::make_unique<SecureNetworkCACertificateVerifier>(root);
    EXPECT_EQ(caVerifier->GetCACertificate().Serialize(), root.Serialize());
    const SecureNetworkCACertificateVerifier* heldCAVerifier = caVerifier.get();

    const CommandCertificateVerifier verifier(std::move(caVerifier), defaultCA);
    EXPECT_EQ(&verifier.GetCACertificateVerifier(), heldCAVerifier);
    EXPECT_EQ(verifier.GetDefaultCACertificate().Serialize(), defaultCA.Serialize());

    // An invalid certificate is held as it is (checks against it fail later).
    const SecureNetworkCACertificateVerifier invalidRoot{flencrypt::Certificate()};
    EXPECT_FALSE(invalidRoot.GetCACertificate().IsValid());

    // The self-signed verifier holds nothing and needs nothing to be made.
    static_assert(std::is_base_of_v<flsecurenetwork::ICommandCertificateVerifier,
                                    flsecurenetwork::CommandSelfSignedCertificateVerifier>);
    EXPECT_NO_THROW(std::make_shared<flsecurenetwork::CommandSelfSignedCertificateVerifier>());
}

}  // namespace
