#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>
#include <gtest/gtest.h>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataEncryptionLowLevel.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataKeyFactory.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataKeyHandle.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataMasterKey.h"
#include "KeyStoreTestSupport.h"
#include "Support/LogCapture.h"
#include "Support/RsaOaepUnwrap.h"

namespace {

using flencrypt::BlockCipherMode;
using flencrypt::CryptoError;
using flencrypt::KeyType;
using flencrypt::StoredDataEncryptionLowLevel;
using flencrypt::StoredDataKeyFactory;
using flencrypt::StoredDataKeyHandle;
using fltest::BytesOf;
using fltest::FailureOf;

class StoredDataMasterKeyTest : public fltest::KeyStoreTest {};

// Undoes the RSA-OAEP wrapping with the test's private key: 128-byte blocks, each OAEP-SHA-1.
flstd::ByteArrayWrapper UnwrapWithPrivateKey(const CryptoPP::InvertibleRSAFunction& privateKey,
                                             const flstd::ByteArrayWrapper& wrapped) {
    return fltest::UnwrapWithRsaPrivateKey(privateKey, wrapped);
}

TEST_F(StoredDataMasterKeyTest, MasterKeyIsAPublicWrappingKeyOf128Bytes) {
    for (uint32_t variant : {0u, 1u}) {
        SCOPED_TRACE(variant);
        const auto key = StoredDataKeyFactory::CreateWellKnownKey(variant);
        EXPECT_EQ(KeyType::Master, key->GetKeyType());
        EXPECT_EQ(128u, key->GetKeySize());
        EXPECT_TRUE(key->IsWrappingKey());
        EXPECT_FALSE(key->IsDecryptionKey());
        EXPECT_FALSE(key->IsSymmetric());
        EXPECT_TRUE(key->ExportKey().IsEmpty());
        EXPECT_TRUE(key->ExportPublicKey().IsEmpty());
        const auto* master = dynamic_cast<const flencrypt::StoredDataMasterKey*>(key.get());
        ASSERT_NE(nullptr, master);
        EXPECT_EQ(fltest::TestMasterKey(variant).GetModulus(), master->GetPublicFunction()->GetModulus());
        EXPECT_EQ(CryptoPP::Integer(65537L), master->GetPublicFunction()->GetPublicExponent());
    }
}

TEST_F(StoredDataMasterKeyTest, ExportUnderMasterKeyOnlyTheMakerCanUnwrap) {
    const StoredDataKeyHandle master = StoredDataKeyHandle::CreateWellKnownKey(1);
    const StoredDataKeyHandle data = StoredDataKeyHandle::CreateKey(false, false);
    const auto wrapped = data.ExportSecretKey(master, BlockCipherMode::CBC);
    EXPECT_EQ(0u, wrapped.GetLength() % 128);

    // The holder of the private key gets the data key's packed form back.
    const auto packed = StoredDataEncryptionLowLevel::GetInstance()->GetKey(data.GetKeyID())->ExportKey();
    EXPECT_EQ(packed, UnwrapWithPrivateKey(fltest::TestMasterKey(1), wrapped));
    EXPECT_TRUE(UnwrapWithPrivateKey(fltest::TestMasterKey(0), wrapped).IsEmpty());

    const auto failure =
        FailureOf([&] { StoredDataKeyHandle::ImportKey(master, wrapped, BlockCipherMode::CBC); });
    EXPECT_EQ(CryptoError::InvalidOperation, failure.code);
    EXPECT_EQ("StoredDataEncryptionLowLevel::ImportKey: No decryption key available!", failure.message);
    EXPECT_EQ(CryptoError::WrappingKeyUsed,
              FailureOf([&] { master.Encrypt(BytesOf("x"), BlockCipherMode::CBC); }).code);
}

TEST_F(StoredDataMasterKeyTest, UnknownOrUnconfiguredVariantIsAnUnknownKey) {
    auto failure = FailureOf([] { StoredDataKeyFactory::CreateWellKnownKey(2); });
    EXPECT_EQ(CryptoError::UnknownKey, failure.code);
    EXPECT_EQ("StoredDataKeyFactory::CreateWellKnownKey: unknown key", failure.message);
    EXPECT_EQ(CryptoError::UnknownKey, FailureOf([] { StoredDataKeyHandle::CreateWellKnownKey(2); }).code);

    ConfigureOnlyMasterKey0();
    fltest::LogCapture log;
    failure = FailureOf([] { StoredDataKeyHandle::CreateWellKnownKey(1); });
    EXPECT_EQ(CryptoError::UnknownKey, failure.code);
    EXPECT_EQ("StoredDataKeyFactory::CreateWellKnownKey: key 1 is not configured", failure.message);
    EXPECT_EQ(1u, log.Count(L"StoredDataKeyFactory::CreateWellKnownKey: key 1 is not configured in"))
        << log.Text();
    EXPECT_NO_THROW(StoredDataKeyHandle::CreateWellKnownKey(0));
}

TEST_F(StoredDataMasterKeyTest, MachineWithoutKeyMaterialHasNoMasterKeys) {
    // The real reader; the test's machine configuration folder holds no key material.
    flencrypt::KeyMaterial::ResetForTests();
    EXPECT_EQ(CryptoError::UnknownKey, FailureOf([] { StoredDataKeyFactory::CreateWellKnownKey(0); }).code);
}

TEST_F(StoredDataMasterKeyTest, NumbersThatAreNoPublicKeyAreRefused) {
    const auto& key = fltest::TestMasterKey(0);
    const std::string modulus = CryptoPP::IntToString(key.GetModulus(), 10);
    const struct {
        std::string modulus;
        std::string exponent;
    } cases[] = {
        {CryptoPP::IntToString(key.GetModulus() + 1, 10), "65537"},  // even modulus
        {modulus, "65536"},                                          // even exponent
        {modulus, "1"},
        {"1", "65537"},
        {"123h", "65537"},  // the library would read hexadecimal
        {"", "65537"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modulus + " " + c.exponent);
        EXPECT_EQ(CryptoError::InvalidKey,
                  FailureOf([&] { flencrypt::StoredDataMasterKey(c.modulus, c.exponent); }).code);
    }
}

}  // namespace
