// The key material the repository ships (Config/keymaterial.conf, installed by scripts/run) must hold every
// entry the client reads, each in the form its reader accepts.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Certificate/CertificateTypes.h"
#include "Core/Helper/Crypto/Certificate/CertificateValidatorCA.h"
#include "Core/Helper/Crypto/Certificate/CertificateVerifier.h"
#include "Core/Helper/Crypto/Certificate/RootCertificates.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataKeyFactory.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataMasterKey.h"
#include "Core/Helper/Crypto/Keys/KeyType.h"
#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::KeyMaterial;
using flhelper::CEncryption;

const std::string kShippedPath = std::string(FL_SOURCE_DIR) + "/Config/keymaterial.conf";

std::string ReadShippedFile() {
    std::ifstream in(kShippedPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// Installs the shipped file as this test's machine configuration, read through the same ownership and
// mode check as the real file (pointed at the test's own uid, as tests need not run as root).
class ShippedKeyMaterialTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        flencrypt::ResetBuiltInRootCertificatesForTests();
        const std::string text = ReadShippedFile();
        ASSERT_FALSE(text.empty()) << "cannot read " << kShippedPath;
        const std::string path = KeyMaterial::FilePath();
        const std::string directory = path.substr(0, path.rfind('/'));
        ASSERT_EQ(0, mkdir(directory.c_str(), 0755));
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
        }
        ASSERT_EQ(0, chmod(path.c_str(), 0644));
        KeyMaterial::SetRequiredOwnerForTests(getuid());
    }

    void TearDown() override {
        flencrypt::ResetBuiltInRootCertificatesForTests();
        fltest::CoreRuntime::TearDown();
    }
};

TEST_F(ShippedKeyMaterialTest, HoldsExactlyTheEntriesTheClientReads) {
    std::string error;
    const auto entries = KeyMaterial::ParseEntries(ReadShippedFile(), error);
    ASSERT_TRUE(entries.has_value()) << error;
    std::set<std::string> names;
    for (const auto& [name, value] : *entries) names.insert(name);
    std::set<std::string> expected = {KeyMaterial::LegacyStoredDataKeyName,
                                      KeyMaterial::LegacyStoredDataKeySuffixName,
                                      KeyMaterial::LegacyStoredDataIVName};
    for (uint32_t variant = 0; variant < flencrypt::StoredDataMasterKey::VariantCount; ++variant) {
        expected.insert(KeyMaterial::StoredDataMasterKeyModulusName(variant));
        expected.insert(KeyMaterial::StoredDataMasterKeyExponentName(variant));
    }
    for (const bool testSet : {false, true}) {
        expected.insert(
            KeyMaterial::LegacyPartnerKeyBlobName(KeyMaterial::LegacyPartnerEncryptionKeyIndex, testSet));
        expected.insert(
            KeyMaterial::LegacyPartnerKeyBlobName(KeyMaterial::LegacyPartnerSignatureKeyIndex, testSet));
        expected.insert(KeyMaterial::RootCertificateName(testSet));
    }
    EXPECT_EQ(expected, names);
}

TEST_F(ShippedKeyMaterialTest, StoredDataMasterKeysAre1024BitRsaPublicKeys) {
    std::set<std::string> moduli;
    for (uint32_t variant = 0; variant < flencrypt::StoredDataMasterKey::VariantCount; ++variant) {
        SCOPED_TRACE(variant);
        const auto text = KeyMaterial::GetStoredDataMasterKey(variant);
        ASSERT_TRUE(text.has_value());
        moduli.insert(text->modulus);
        // The constructor validates the numbers as an RSA public key.
        const flencrypt::StoredDataMasterKey key(text->modulus, text->exponent);
        EXPECT_EQ(128u, key.GetKeySize());
        EXPECT_EQ(1024u, key.GetPublicFunction()->GetModulus().BitCount());
        const auto wellKnown = flencrypt::StoredDataKeyFactory::CreateWellKnownKey(variant);
        EXPECT_EQ(flencrypt::KeyType::Master, wellKnown->GetKeyType());
        EXPECT_EQ(128u, wellKnown->GetKeySize());
        EXPECT_FALSE(wellKnown->IsDecryptionKey());
    }
    EXPECT_EQ(2u, moduli.size()) << "the two master keys must differ";
}

TEST_F(ShippedKeyMaterialTest, LegacyPartnerKeysAreUsablePublicKeyBlobs) {
    std::set<std::vector<uint8_t>> blobs;
    for (const bool testSet : {false, true}) {
        for (const uint32_t index :
             {KeyMaterial::LegacyPartnerEncryptionKeyIndex, KeyMaterial::LegacyPartnerSignatureKeyIndex}) {
            SCOPED_TRACE(KeyMaterial::LegacyPartnerKeyBlobName(index, testSet));
            const auto blob = KeyMaterial::GetLegacyPartnerKeyBlob(index, testSet);
            ASSERT_TRUE(blob.has_value());
            ASSERT_EQ(148u, blob->size());
            blobs.insert(*blob);
            EXPECT_EQ(6, (*blob)[0]);
            EXPECT_EQ(2, (*blob)[1]);
            EXPECT_EQ(index == KeyMaterial::LegacyPartnerSignatureKeyIndex ? 0x2400u : 0xA400u,
                      ReadU32(*blob, 4));
            EXPECT_EQ(0, std::memcmp(blob->data() + 8, "RSA1", 4));
            EXPECT_EQ(1024u, ReadU32(*blob, 12));
            // The most significant byte of the modulus (stored last) is set: a full 1024-bit key.
            EXPECT_NE(0, blob->back());
            CEncryption partner;
            const auto length = static_cast<uint32_t>(blob->size());
            EXPECT_TRUE(index == KeyMaterial::LegacyPartnerSignatureKeyIndex
                            ? partner.ReadPartnerSignatureKey(blob->data(), length)
                            : partner.ReadPartnerPublicKey(blob->data(), length));
        }
        SCOPED_TRACE(testSet ? "test set" : "production set");
        CEncryption client;
        ASSERT_TRUE(client.LoadBuiltInPartnerKeys(testSet));
        uint8_t buffer[CEncryption::kRsaBlockSize] = {1, 2, 3, 4, 5, 6, 7, 8};
        uint32_t length = 8;
        EXPECT_TRUE(client.RSAEncrypt(buffer, length, sizeof(buffer)));
        EXPECT_EQ(CEncryption::kRsaBlockSize, length);
    }
    EXPECT_EQ(4u, blobs.size()) << "every legacy key must be a key of its own";
}

TEST_F(ShippedKeyMaterialTest, LegacyStoredDataConstantsHaveTheirSizesAndWork) {
    const auto key = KeyMaterial::GetLegacyStoredDataKey();
    const auto suffix = KeyMaterial::GetLegacyStoredDataKeySuffix();
    const auto iv = KeyMaterial::GetLegacyStoredDataIV();
    ASSERT_TRUE(key.has_value());
    ASSERT_TRUE(suffix.has_value());
    ASSERT_TRUE(iv.has_value());
    EXPECT_EQ(16u, key->size());
    EXPECT_EQ(12u, suffix->size());
    EXPECT_EQ(16u, iv->size());
    const uint8_t plain[32] = "stored setting value";
    for (const uint32_t selector : {0u, 7u}) {
        SCOPED_TRACE(selector);
        const auto encrypted = flhelper::EncryptByteArrayWithoutPadding(plain, sizeof(plain), selector);
        ASSERT_EQ(sizeof(plain), encrypted.GetLength());
        EXPECT_NE(0, std::memcmp(plain, encrypted.GetData(), sizeof(plain)));
        const auto decrypted = flhelper::DecryptByteArrayWithoutPadding(
            encrypted.GetData(), static_cast<uint32_t>(encrypted.GetLength()), selector);
        ASSERT_EQ(sizeof(plain), decrypted.GetLength());
        EXPECT_EQ(0, std::memcmp(plain, decrypted.GetData(), sizeof(plain)));
    }
}

TEST_F(ShippedKeyMaterialTest, RootCertificatesAreSelfSignedCaCertificates) {
    std::set<std::vector<uint8_t>> serialised;
    for (const bool testSet : {false, true}) {
        SCOPED_TRACE(KeyMaterial::RootCertificateName(testSet));
        const auto bytes = KeyMaterial::GetRootCertificate(testSet);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(608u, bytes->size());
        serialised.insert(*bytes);
        const flencrypt::Certificate& root = flencrypt::GetBuiltInRootCertificate(testSet);
        ASSERT_TRUE(root.IsValid());
        EXPECT_EQ(flencrypt::CertificateType::CERT_CA, root.GetCertificateType().value);
        flencrypt::CertificateValidatorCA validator;
        EXPECT_TRUE(flencrypt::CertificateVerifier::Verify(root, root, validator));
        EXPECT_EQ(flstd::ByteArrayWrapper(bytes->data(), bytes->size()), root.Serialize());
    }
    EXPECT_EQ(2u, serialised.size()) << "the production and the test root must differ";
}

}  // namespace
