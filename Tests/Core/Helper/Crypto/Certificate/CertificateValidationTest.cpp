#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Certificate/CertificateCreatorMachine.h"
#include "Core/Helper/Crypto/Certificate/CertificateMachine.h"
#include "Core/Helper/Crypto/Certificate/CertificateMutable.h"
#include "Core/Helper/Crypto/Certificate/CertificateTestSupport.h"
#include "Core/Helper/Crypto/Certificate/CertificateValidatorCA.h"
#include "Core/Helper/Crypto/Certificate/CertificateValidatorMachine.h"
#include "Core/Helper/Crypto/Certificate/CertificateVerifier.h"
#include "Core/Helper/Crypto/Certificate/CertificationAuthority.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/CryptoErrors/CertificateException.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flencrypt::Certificate;
using flencrypt::CertificateException;
using flencrypt::CertificateMutable;
using flencrypt::CertificateType;
using flencrypt::CertificateValidatorCA;
using flencrypt::CertificateValidatorMachine;
using flencrypt::CertificateVerifier;
using flencrypt::CertificationAuthority;
using flhelper::CorvaneID;
using fltest::ChangeCommand;
using fltest::MakeSignedMachineCertificate;
using fltest::SharedRootCertificate;

void SetList(flhelper::BCommand& command, const std::vector<uint8_t>& ids) {
    command.AddParam(9, ids.data(), ids.size());
}

CertificateValidatorMachine MachineValidator(uint32_t id, std::vector<uint32_t> providers = {}) {
    return CertificateValidatorMachine(CorvaneID(id), std::move(providers));
}

class CertificateValidationTest : public fltest::CoreRuntime {
protected:
    const Certificate& Root() const { return SharedRootCertificate(0).certificate; }
    CertificationAuthority Authority() const {
        return CertificationAuthority(SharedRootCertificate(0).certificate,
                                      SharedRootCertificate(0).privateKey);
    }
};

TEST_F(CertificateValidationTest, CheckRequiresAPublicWrappingRsaKey) {
    const Certificate good = MakeSignedMachineCertificate(1234, {});
    auto validator = MachineValidator(1234);
    ASSERT_TRUE(validator.Check(good));

    const Certificate withPrivatePart = ChangeCommand(good, [](flhelper::BCommand& command) {
        command.AddParam(2, fltest::SharedWrappingKey(1)->ExportKey());
    });
    ASSERT_TRUE(withPrivatePart.IsValid());
    ASSERT_TRUE(withPrivatePart.GetPublicKey().value->IsDecryptionKey());
    EXPECT_FALSE(validator.Check(withPrivatePart));

    const Certificate notWrapping = ChangeCommand(good, [](flhelper::BCommand& command) {
        flstd::ByteArrayWrapper key = fltest::SharedWrappingKey(1)->ExportPublicKey().DeepCopy();
        key.GetData()[4] &= static_cast<uint8_t>(~1u);  // flags: clear the wrapping bit
        command.AddParam(2, key);
    });
    ASSERT_TRUE(notWrapping.IsValid());
    ASSERT_FALSE(notWrapping.GetPublicKey().value->IsWrappingKey());
    EXPECT_FALSE(validator.Check(notWrapping));

    const Certificate withoutKey =
        ChangeCommand(good, [](flhelper::BCommand& command) { command.RemoveParam(2); });
    ASSERT_TRUE(withoutKey.IsValid());
    EXPECT_FALSE(validator.Check(withoutKey));
}

TEST_F(CertificateValidationTest, CheckRequiresIdTypeKeyAndListToBeSigned) {
    const Certificate good = MakeSignedMachineCertificate(1234, {});
    auto validator = MachineValidator(1234);
    for (uint8_t missing : {1, 2, 3, 9}) {
        SCOPED_TRACE(int(missing));
        std::vector<uint8_t> ids = {1, 2, 3, 4, 8, 9, 11};
        std::erase(ids, missing);
        EXPECT_FALSE(validator.Check(ChangeCommand(good, [&](flhelper::BCommand& c) { SetList(c, ids); })));
    }
    // The list is taken as a set of ids: order does not matter.
    EXPECT_TRUE(validator.Check(ChangeCommand(good, [](flhelper::BCommand& c) {
        SetList(c, {11, 9, 8, 4, 3, 2, 1});
    })));

    EXPECT_FALSE(validator.Check(ChangeCommand(good, [](flhelper::BCommand& c) { c.AddParamUuid(1, {}); })));
    EXPECT_FALSE(validator.Check(ChangeCommand(good, [](flhelper::BCommand& c) { c.AddParamUInt32(3, 0); })));
    EXPECT_FALSE(validator.Check(Certificate()));
}

TEST_F(CertificateValidationTest, MachineValidatorChecksCorvaneIdAndProviders) {
    const Certificate withProviders = MakeSignedMachineCertificate(1234, {5, 7});
    const Certificate withoutProviders = MakeSignedMachineCertificate(1234, {});

    EXPECT_TRUE(MachineValidator(1234, {7, 5}).Check(withProviders));
    EXPECT_TRUE(MachineValidator(1234, {9, 7, 1, 5}).Check(withProviders));
    EXPECT_FALSE(MachineValidator(1234, {5, 9}).Check(withProviders));  // 7 is not allowed
    EXPECT_FALSE(MachineValidator(1234).Check(withProviders));
    EXPECT_FALSE(MachineValidator(1235, {5, 7}).Check(withProviders));
    EXPECT_TRUE(MachineValidator(1234).Check(withoutProviders));
    EXPECT_TRUE(MachineValidator(1234, {5}).Check(withoutProviders));

    // Provider IDs outside the signature are refused; without provider IDs nothing needs 5.
    const auto unsignedProviders = ChangeCommand(withProviders, [](flhelper::BCommand& c) {
        SetList(c, {1, 2, 3, 4, 8, 9, 11});
    });
    EXPECT_FALSE(MachineValidator(1234, {5, 7}).Check(unsignedProviders));
    const auto noProvidersUnsigned =
        ChangeCommand(unsignedProviders, [](flhelper::BCommand& c) { c.RemoveParam(5); });
    EXPECT_TRUE(MachineValidator(1234, {5, 7}).Check(noProvidersUnsigned));

    // The Corvane ID must be signed.
    EXPECT_FALSE(MachineValidator(1234).Check(ChangeCommand(withoutProviders, [](flhelper::BCommand& c) {
        SetList(c, {1, 2, 3, 8, 9, 11});
    })));

    // Type checks of the two validators.
    EXPECT_FALSE(MachineValidator(1234).Check(Root()));
    CertificateValidatorCA caValidator;
    EXPECT_TRUE(caValidator.Check(Root()));
    EXPECT_FALSE(caValidator.Check(withoutProviders));
    EXPECT_TRUE(flencrypt::CreateMachineCertificateValidator(CorvaneID(1234), {})->Check(withoutProviders));
}

TEST_F(CertificateValidationTest, SigningRefusesAnInvalidCertificate) {
    CertificateMutable building;
    building.SetCertificateType(CertificateType::CERT_MACHINE);
    building.SetCertificateID(boost::uuids::uuid{});
    building.SetPublicKey(*fltest::SharedWrappingKey(1));
    building.SetCorvaneID(CorvaneID(1234));
    auto validator = MachineValidator(1234);
    try {
        Authority().SignCertificate(building, validator);
        FAIL() << "no exception";
    } catch (const CertificateException& exception) {
        EXPECT_EQ(exception.GetReason(), 1);
        EXPECT_EQ(std::string(exception.what()),
                  "CertificationAuthority::SignCertificate: invalid Certificate to sign");
    }
}

TEST_F(CertificateValidationTest, SigningWithoutThePrivateKeyFails) {
    CertificateMutable building;
    building.SetCertificateType(CertificateType::CERT_MACHINE);
    building.SetCertificateID(GenerateRandomUuid());
    building.SetPublicKey(*fltest::SharedWrappingKey(1));
    building.SetCorvaneID(CorvaneID(1234));
    const CertificationAuthority publicOnly(Root(), Root().GetPublicKey().value);
    auto validator = MachineValidator(1234);
    try {
        publicOnly.SignCertificate(building, validator);
        FAIL() << "no exception";
    } catch (const CertificateException& exception) {
        EXPECT_EQ(exception.GetReason(), 2);
        EXPECT_EQ(
            std::string(exception.what())
                .rfind("CertificationAuthority::SignCertificate: could not sign Certificate (Error: ", 0),
            0u)
            << exception.what();
    }
}

TEST_F(CertificateValidationTest, ASignedCertificateVerifiesOnlyAsSigned) {
    const Certificate certificate = MakeSignedMachineCertificate(1234, {5});
    auto validator = MachineValidator(1234, {5});
    EXPECT_TRUE(CertificateVerifier::Verify(certificate, Root(), validator));

    fltest::LogCapture log;
    // The type changed afterwards: now a CA certificate by form, but the signature no longer fits.
    const Certificate retyped =
        ChangeCommand(certificate, [](flhelper::BCommand& c) { c.AddParamUInt32(3, 1); });
    ASSERT_TRUE(retyped.IsSigned());
    CertificateValidatorCA caValidator;
    EXPECT_FALSE(CertificateVerifier::Verify(retyped, Root(), caValidator));
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
    // Through the mutable, the change removes the signature.
    CertificateMutable changing(certificate);
    changing.SetCertificateType(CertificateType::CERT_CA);
    EXPECT_FALSE(CertificateVerifier::Verify(changing, Root(), caValidator));

    // Any changed bit of the signature.
    const Certificate badSignature = ChangeCommand(certificate, [](flhelper::BCommand& c) {
        flstd::ByteArrayWrapper signature = c.GetParam(10).DeepCopy();
        signature.GetData()[17] ^= 0x10;
        c.AddParam(10, signature);
    });
    EXPECT_FALSE(CertificateVerifier::Verify(badSignature, Root(), validator));
}

TEST_F(CertificateValidationTest, VerifyLogsWhyItRefuses) {
    const Certificate certificate = MakeSignedMachineCertificate(1234, {});
    fltest::LogCapture log;
    auto validator = MachineValidator(1234);

    EXPECT_FALSE(CertificateVerifier::Verify(certificate, Certificate(), validator));
    EXPECT_TRUE(log.Contains(300, L"CertificateVerifier::Verify: invalid CA Certificate"));

    auto otherMachine = MachineValidator(99);
    EXPECT_FALSE(CertificateVerifier::Verify(certificate, Root(), otherMachine));
    EXPECT_TRUE(log.Contains(300,
                             L"CertificateVerifier::Verify: Not all required fields are signed: candidate: "
                             L"Certificate: Type: CERT_MACHINE(s)"));

    EXPECT_FALSE(CertificateVerifier::Verify(certificate, SharedRootCertificate(1).certificate, validator));
    EXPECT_TRUE(
        log.Contains(300,
                     L"CertificateVerifier::Verify: Certificate not signed by expected CA-Certificate: "
                     L"candidate: Certificate: Type: CERT_MACHINE(s)"));

    // A signer ID outside the signature does not count either.
    const Certificate unsignedSigner = ChangeCommand(certificate, [](flhelper::BCommand& c) {
        SetList(c, {1, 2, 3, 4, 9, 11});
    });
    log.Clear();
    EXPECT_FALSE(CertificateVerifier::Verify(unsignedSigner, Root(), validator));
    EXPECT_TRUE(
        log.Contains(300, L"CertificateVerifier::Verify: Certificate not signed by expected CA-Certificate"));
}

TEST_F(CertificateValidationTest, ASelfSignedMachineCertificateVerifiesAgainstItself) {
    const flencrypt::CertificateData& data = fltest::SharedSelfSignedMachineCertificate();
    const Certificate& certificate = data.certificate;
    ASSERT_TRUE(certificate.IsSigned());
    EXPECT_EQ(certificate.GetCertificateType().value, CertificateType::CERT_MACHINE);
    EXPECT_EQ(certificate.GetSignerID().value, certificate.GetCertificateID().value);
    EXPECT_EQ(certificate.GetPublicKey().value->GetKeySize(), 256u);
    EXPECT_TRUE(certificate.GetPublicKey().value->IsWrappingKey());
    ASSERT_NE(data.privateKey, nullptr);
    EXPECT_TRUE(data.privateKey->IsDecryptionKey());
    EXPECT_EQ(data.privateKey->ExportPublicKey(), certificate.GetPublicKey().value->ExportPublicKey());
    EXPECT_EQ(certificate.GetSingedFields().value, (std::vector<uint8_t>{1, 2, 3, 4, 8, 9, 11}));

    auto validator = MachineValidator(1234);
    EXPECT_TRUE(CertificateVerifier::Verify(certificate, certificate, validator));
    auto otherValidator = MachineValidator(1235);
    EXPECT_FALSE(CertificateVerifier::Verify(certificate, certificate, otherValidator));
}

TEST_F(CertificateValidationTest, CreatorWritesFlagsAndKeepsOnlyPrivateKeys) {
    flencrypt::CertificateCreatorMachine creator(CorvaneID(77), {3});
    creator.SetFlags(flencrypt::CertificateFlags::With({flencrypt::CertificateFlag::AuthenticatedDeviceID}));
    const flencrypt::CertificateData data = creator.CreateCertificate(false, fltest::SharedWrappingKey(2));
    EXPECT_FALSE(data.certificate.IsSigned());
    EXPECT_EQ(data.certificate.GetCertificateFlags().value.GetBits(), 1u);
    EXPECT_EQ(data.certificate.GetSingedFields().value, (std::vector<uint8_t>{1, 2, 3, 4, 5, 9, 11}));
    EXPECT_EQ(data.privateKey, fltest::SharedWrappingKey(2));
    EXPECT_TRUE(creator.CreateValidator()->Check(data.certificate));

    const auto publicOnly =
        std::make_shared<flencrypt::CryptoKeyRSA>(fltest::SharedWrappingKey(2)->ExportPublicKey());
    const flencrypt::CertificateData withoutPrivate = creator.CreateCertificate(false, publicOnly);
    EXPECT_EQ(withoutPrivate.privateKey, nullptr);
    EXPECT_NE(withoutPrivate.certificate.GetCertificateID().value, data.certificate.GetCertificateID().value);
    // Self-signing needs the private part.
    EXPECT_THROW(creator.CreateCertificate(true, publicOnly), CertificateException);
}

}  // namespace
