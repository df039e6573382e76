#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/Helper/Crypto/Hash/HashTestSupport.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyFactory.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CryptoError;
using flencrypt::CryptoException;
using flencrypt::SignatureRSA_SHA2_512;
using fltest::Bytes;
using fltest::SharedRsaKey;

// An RSA key that carries the master-key type, as the key store's master keys do: signing must refuse it.
class MasterTypedRsaKey : public flencrypt::CryptoKeyRSA {
public:
    MasterTypedRsaKey() : CryptoKeyRSA(flencrypt::KeyType::Master, true) {}
};

class SignatureRSATest : public fltest::CoreRuntime {
protected:
    const flencrypt::RandomSource m_random;
};

TEST_F(SignatureRSATest, ASignatureVerifiesUnderTheImportedPublicKey) {
    SignatureRSA_SHA2_512 signer(SharedRsaKey());
    const flstd::ByteArrayWrapper message = Bytes("the signed-field representation");
    const flstd::ByteArrayWrapper signature = signer.Sign(message, m_random);
    EXPECT_EQ(signature.GetLength(), 256u);

    const auto publicKey = std::make_shared<flencrypt::CryptoKeyRSA>(SharedRsaKey()->ExportPublicKey());
    ASSERT_FALSE(publicKey->IsDecryptionKey());
    SignatureRSA_SHA2_512 verifier(publicKey);
    EXPECT_TRUE(verifier.Verify(message, signature));
    EXPECT_TRUE(signer.Verify(message, signature));
}

TEST_F(SignatureRSATest, SignaturesAreSaltedAndBothVerify) {
    SignatureRSA_SHA2_512 signature(SharedRsaKey());
    const flstd::ByteArrayWrapper message = Bytes("same message");
    const flstd::ByteArrayWrapper first = signature.Sign(message, m_random);
    const flstd::ByteArrayWrapper second = signature.Sign(message, m_random);
    EXPECT_NE(first, second);
    EXPECT_TRUE(signature.Verify(message, first));
    EXPECT_TRUE(signature.Verify(message, second));
}

TEST_F(SignatureRSATest, AnyFlippedBitOrWrongLengthFailsVerification) {
    SignatureRSA_SHA2_512 signature(SharedRsaKey());
    const flstd::ByteArrayWrapper message = Bytes("a message of some length to flip bits in");
    const flstd::ByteArrayWrapper good = signature.Sign(message, m_random);

    for (const uint64_t bit : {uint64_t{0}, uint64_t{7}, uint64_t{100}, message.GetLength() * 8 - 1}) {
        SCOPED_TRACE("message bit " + std::to_string(bit));
        flstd::ByteArrayWrapper changed = message.DeepCopy();
        changed.GetData()[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        EXPECT_FALSE(signature.Verify(changed, good));
    }
    for (const uint64_t bit : {uint64_t{0}, uint64_t{1000}, good.GetLength() * 8 - 1}) {
        SCOPED_TRACE("signature bit " + std::to_string(bit));
        flstd::ByteArrayWrapper changed = good.DeepCopy();
        changed.GetData()[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        EXPECT_FALSE(signature.Verify(message, changed));
    }
    EXPECT_FALSE(signature.Verify(message, flstd::ByteArrayWrapper(good.GetData(), good.GetLength() - 1)));
    EXPECT_FALSE(signature.Verify(message, good + Bytes("x")));
    EXPECT_FALSE(signature.Verify(message, flstd::ByteArrayWrapper()));
}

TEST_F(SignatureRSATest, AnEmptyMessageCanBeSigned) {
    SignatureRSA_SHA2_512 signature(SharedRsaKey());
    const flstd::ByteArrayWrapper signed_ = signature.Sign(flstd::ByteArrayWrapper(), m_random);
    EXPECT_TRUE(signature.Verify(flstd::ByteArrayWrapper(), signed_));
    EXPECT_FALSE(signature.Verify(Bytes("x"), signed_));
}

TEST_F(SignatureRSATest, OnlyPlainRsaKeysAreAccepted) {
    const std::vector<std::pair<const char*, std::shared_ptr<flencrypt::ICryptoKey>>> keys = {
        {"AES", std::make_shared<flencrypt::CryptoKeyAES>(false, m_random)},
        {"MAC", flencrypt::CryptoKeyMAC::FromKeyBytes(Bytes("mac key"))},
        {"master", std::make_shared<MasterTypedRsaKey>()},
        {"none", nullptr},
    };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        try {
            SignatureRSA_SHA2_512 signature(key);
            FAIL() << "the key was taken";
        } catch (const CryptoException& e) {
            EXPECT_STREQ(e.what(), "SignatureRSA::SignatureRSA: Non RSA Key in RSA Crypto");
            EXPECT_EQ(e.GetErrorCode(), CryptoError::InvalidKey);
        }
    }
}

TEST_F(SignatureRSATest, SigningWithAPublicKeyIsASignError) {
    const auto publicKey = std::make_shared<flencrypt::CryptoKeyRSA>(SharedRsaKey()->ExportPublicKey());
    SignatureRSA_SHA2_512 signature(publicKey);
    try {
        signature.Sign(Bytes("message"), m_random);
        FAIL() << "a public key signed";
    } catch (const CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::SignError);
        EXPECT_EQ(std::string(e.what()).rfind("SignatureRSA_SHA2_512: Signing error: \"", 0), 0u) << e.what();
    }
}

}  // namespace

namespace {

// An RSA key whose numbers were never set: a malformed key.
class EmptyRsaKey : public flencrypt::CryptoKeyRSA {
public:
    EmptyRsaKey() : CryptoKeyRSA(flencrypt::KeyType::RSA, false) {}
};

TEST_F(SignatureRSATest, AMalformedKeyIsAVerifyError) {
    SignatureRSA_SHA2_512 signature(std::make_shared<EmptyRsaKey>());
    try {
        signature.Verify(Bytes("message"), flstd::ByteArrayWrapper());
        FAIL() << "a malformed key verified";
    } catch (const CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::VerificationError);
        EXPECT_EQ(std::string(e.what()).rfind("SignatureRSA_SHA2_512: Verify error: \"", 0), 0u) << e.what();
    }
}

}  // namespace
