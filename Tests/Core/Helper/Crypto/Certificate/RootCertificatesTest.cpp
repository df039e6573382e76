#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Certificate/CertificateTestSupport.h"
#include "Core/Helper/Crypto/Certificate/CertificateValidatorCA.h"
#include "Core/Helper/Crypto/Certificate/CertificateVerifier.h"
#include "Core/Helper/Crypto/Certificate/RootCertificates.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flencrypt::Certificate;
using flencrypt::CertificateType;
using flencrypt::GetBuiltInRootCertificate;
using flencrypt::KeyMaterial;

std::string Base64(const Certificate& certificate) {
    return flstd::WideToUtf8(flstd::Base64Encode(certificate.Serialize()));
}

class RootCertificatesTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flencrypt::ResetBuiltInRootCertificatesForTests();
        KeyMaterial::SetEntriesForTests({});
    }
    void TearDown() override {
        flencrypt::ResetBuiltInRootCertificatesForTests();
        KeyMaterial::ResetForTests();
        CoreRuntime::TearDown();
    }
};

TEST_F(RootCertificatesTest, ANewRootHasTheCarriedForm) {
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const flencrypt::CertificateData& root = fltest::SharedRootCertificate(index);
        const Certificate& certificate = root.certificate;
        EXPECT_EQ(certificate.Serialize().GetLength(), 608u);
        EXPECT_EQ(fltest::CommandOf(certificate).GetParamIds(),
                  (std::vector<uint8_t>{1, 2, 3, 8, 9, 10, 254}));
        EXPECT_EQ(certificate.GetSingedFields().value, (std::vector<uint8_t>{1, 2, 3, 8, 9}));
        EXPECT_EQ(certificate.GetCertificateType().value, CertificateType::CERT_CA);
        EXPECT_EQ(certificate.GetSignerID().value, certificate.GetCertificateID().value);
        EXPECT_EQ(certificate.GetSignature().GetLength(), 256u);
        EXPECT_EQ(certificate.GetPublicKey().value->ExportPublicKey().GetLength(), 273u);
        ASSERT_NE(root.privateKey, nullptr);
        EXPECT_TRUE(root.privateKey->IsDecryptionKey());

        flencrypt::CertificateValidatorCA validator;
        EXPECT_TRUE(flencrypt::CertificateVerifier::Verify(certificate, certificate, validator));
    }
    EXPECT_NE(fltest::SharedRootCertificate(0).certificate.GetCertificateID().value,
              fltest::SharedRootCertificate(1).certificate.GetCertificateID().value);

    const auto publicOnly =
        std::make_shared<flencrypt::CryptoKeyRSA>(fltest::SharedWrappingKey(1)->ExportPublicKey());
    EXPECT_THROW(flencrypt::CreateRootCertificate(publicOnly), flencrypt::CryptoException);
}

TEST_F(RootCertificatesTest, TheBuiltInRootsComeFromTheKeyMaterial) {
    const Certificate& production = fltest::SharedRootCertificate(0).certificate;
    const Certificate& test = fltest::SharedRootCertificate(1).certificate;
    KeyMaterial::SetEntriesForTests(
        {{"RootCertificate.Production", Base64(production)}, {"RootCertificate.Test", Base64(test)}});

    const Certificate& builtInProduction = GetBuiltInRootCertificate(false);
    const Certificate& builtInTest = GetBuiltInRootCertificate(true);
    ASSERT_TRUE(builtInProduction.IsValid());
    ASSERT_TRUE(builtInTest.IsValid());
    EXPECT_EQ(builtInProduction.Serialize(), production.Serialize());
    EXPECT_EQ(builtInTest.Serialize(), test.Serialize());
    // Read once: later calls hand out the same object, whatever the key material says now.
    KeyMaterial::SetEntriesForTests({});
    EXPECT_EQ(&GetBuiltInRootCertificate(false), &builtInProduction);
    EXPECT_EQ(&GetBuiltInRootCertificate(true), &builtInTest);
}

TEST_F(RootCertificatesTest, MissingOrWrongMaterialGivesAnInvalidRootAndIsReadAgainLater) {
    fltest::LogCapture log;
    EXPECT_FALSE(GetBuiltInRootCertificate(false).IsValid());
    EXPECT_TRUE(log.Contains(
        300,
        L"GetBuiltInRootCertificate: no root certificate RootCertificate.Production in the key material"));

    // Not Base64: refused by the key material (the value is not logged).
    KeyMaterial::SetEntriesForTests({{"RootCertificate.Production", "AAAA*AAA"}});
    EXPECT_FALSE(GetBuiltInRootCertificate(false).IsValid());
    EXPECT_TRUE(
        log.Contains(300, L"KeyMaterial::GetRootCertificate: RootCertificate.Production is not Base64 text"));
    EXPECT_FALSE(KeyMaterial::GetRootCertificate(false).has_value());

    // A machine certificate, and a root whose signature does not fit, are no roots.
    const Certificate machine = fltest::MakeSignedMachineCertificate(1234, {});
    const Certificate brokenRoot =
        fltest::ChangeCommand(fltest::SharedRootCertificate(0).certificate, [](flhelper::BCommand& c) {
            flstd::ByteArrayWrapper s = c.GetParam(10).DeepCopy();
            s.GetData()[0] ^= 1;
            c.AddParam(10, s);
        });
    for (const Certificate* wrong : {&machine, &brokenRoot}) {
        log.Clear();
        KeyMaterial::SetEntriesForTests({{"RootCertificate.Test", Base64(*wrong)}});
        EXPECT_FALSE(GetBuiltInRootCertificate(true).IsValid());
        EXPECT_TRUE(log.Contains(
            300,
            L"GetBuiltInRootCertificate: RootCertificate.Test is not a valid self-signed root certificate"));
    }

    // A failure is not kept: once the material is right, the root is there.
    KeyMaterial::SetEntriesForTests(
        {{"RootCertificate.Test", Base64(fltest::SharedRootCertificate(1).certificate)}});
    EXPECT_TRUE(GetBuiltInRootCertificate(true).IsValid());
    EXPECT_FALSE(GetBuiltInRootCertificate(false).IsValid());
    EXPECT_EQ(KeyMaterial::GetRootCertificate(true)->size(), 608u);
}

}  // namespace
