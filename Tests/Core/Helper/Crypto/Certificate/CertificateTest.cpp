#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Certificate/CertificateCreatorMachine.h"
#include "Core/Helper/Crypto/Certificate/CertificateMachine.h"
#include "Core/Helper/Crypto/Certificate/CertificateMutable.h"
#include "Core/Helper/Crypto/Certificate/CertificateTestSupport.h"
#include "Core/Helper/Crypto/Hash/SignableRepresentation.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/CryptoErrors/SecureNetworkException.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flencrypt::Certificate;
using flencrypt::CertificateFlag;
using flencrypt::CertificateFlags;
using flencrypt::CertificateMachine;
using flencrypt::CertificateMutable;
using flencrypt::CertificateType;
using flencrypt::SecureNetworkException;
using fltest::ChangeCommand;
using fltest::CommandOf;
using fltest::MakeSignedMachineCertificate;

std::string Hex(const flstd::ByteArrayWrapper& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (uint64_t i = 0; i < bytes.GetLength(); ++i) {
        if (!text.empty()) text += ' ';
        text += digits[bytes.GetData()[i] >> 4];
        text += digits[bytes.GetData()[i] & 15];
    }
    return text;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class CertificateTest : public fltest::CoreRuntime {};

// Every getter of an invalid certificate throws, naming itself.
TEST_F(CertificateTest, ACommandOfAnotherTypeIsAnInvalidCertificateWhoseGettersThrow) {
    flhelper::BCommand command(17, 15);
    command.AddParamUInt32(3, 2);
    const CertificateMachine certificate(command.Serialize());
    EXPECT_FALSE(certificate.IsValid());
    EXPECT_FALSE(certificate.IsSigned());
    EXPECT_EQ(certificate.Certificate::ToString(), L"Invalid Certificate");
    EXPECT_EQ(certificate.ToString(), L"Invalid Certificate No Machine Data");

    const std::vector<std::pair<std::string, std::function<void()>>> getters = {
        {"GetCertificateID: !IsValid()", [&] { certificate.GetCertificateID(); }},
        {"GetPublicKey: !IsValid()", [&] { certificate.GetPublicKey(); }},
        {"GetCertificateType: !IsValid()", [&] { certificate.GetCertificateType(); }},
        {"GetSignerID: !IsValid()", [&] { certificate.GetSignerID(); }},
        {"GetSingedFields: !IsValid()", [&] { certificate.GetSingedFields(); }},
        {"GetSignature: !IsValid()", [&] { certificate.GetSignature(); }},
        {"GetCertificateFlags: !IsValid()", [&] { certificate.GetCertificateFlags(); }},
        {"GetSignableBytes: !IsValid()", [&] { certificate.GetSignableBytes(); }},
        {"Certificate::Serialize: !IsValid()", [&] { certificate.Serialize(); }},
        {"CertificateMachine::GetCorvaneID: !IsValid()", [&] { certificate.GetCorvaneID(); }},
        {"CertificateMachine::GetProviderIDs: !IsValid()", [&] { certificate.GetProviderIDs(); }},
    };
    for (const auto& [message, call] : getters) {
        SCOPED_TRACE(message);
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const SecureNetworkException& exception) {
            EXPECT_EQ(std::string(exception.what()), message);
        }
    }
    EXPECT_THROW(CertificateMutable{certificate}, SecureNetworkException);
}

TEST_F(CertificateTest, MalformedBytesGiveAnInvalidCertificateAndALogLine) {
    fltest::LogCapture log;
    const flstd::ByteArrayWrapper good = CertificateMutable().Serialize();
    // Cut before the class parameter: what was parsed has no class, so it is no certificate.
    const Certificate truncated(flstd::ByteArrayWrapper(good.GetData(), good.GetLength() - 3));
    EXPECT_FALSE(truncated.IsValid());
    EXPECT_TRUE(log.Contains(300, L"Certificate::Certificate, error parsing Certificate exception: "));
    EXPECT_FALSE(Certificate(flstd::ByteArrayWrapper()).IsValid());
    EXPECT_FALSE(Certificate().IsValid());
}

TEST_F(CertificateTest, AnUnparsablePublicKeyMakesTheCertificateInvalid) {
    const Certificate good = MakeSignedMachineCertificate(1234, {});
    ASSERT_TRUE(good.IsValid());
    fltest::LogCapture log;
    const Certificate broken = ChangeCommand(good, [](flhelper::BCommand& command) {
        const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        command.AddParam(2, junk, sizeof(junk));
    });
    EXPECT_FALSE(broken.IsValid());
    EXPECT_TRUE(log.Contains(300, L"Certificate::Certificate: Invalid public key: exception: "));

    // A key of another type in parameter 2 is no RSA key either.
    const flencrypt::CryptoKeyAES aes(false, flencrypt::RandomSource());
    const Certificate aesKey =
        ChangeCommand(good, [&](flhelper::BCommand& command) { command.AddParam(2, aes.ExportKey()); });
    EXPECT_FALSE(aesKey.IsValid());
}

TEST_F(CertificateTest, ANewMutableHoldsOnlyTheSignedFieldListAndTheClass) {
    const CertificateMutable certificate;
    EXPECT_EQ(Hex(certificate.Serialize()), "12 02 09 01 00 00 00 09 FE 01 00 00 00 0F");
    EXPECT_TRUE(certificate.IsValid());
    EXPECT_FALSE(certificate.IsSigned());
    EXPECT_EQ(certificate.GetCertificateType().value, CertificateType::CERT_INVALID);
    EXPECT_TRUE(certificate.GetCertificateID().value.is_nil());
    EXPECT_EQ(certificate.GetPublicKey().value, nullptr);
    EXPECT_EQ(certificate.GetSingedFields().value, std::vector<uint8_t>{9});
}

TEST_F(CertificateTest, ASignedMachineCertificateReadsBackEveryField) {
    const Certificate signedCertificate = MakeSignedMachineCertificate(1234, {7, 5});
    const Certificate certificate(signedCertificate.Serialize());
    ASSERT_TRUE(certificate.IsValid());
    EXPECT_TRUE(certificate.IsSigned());

    EXPECT_EQ(certificate.GetCertificateType().value, CertificateType::CERT_MACHINE);
    EXPECT_FALSE(certificate.GetCertificateID().value.is_nil());
    EXPECT_EQ(certificate.GetSignerID().value,
              fltest::SharedRootCertificate(0).certificate.GetCertificateID().value);
    EXPECT_EQ(certificate.GetSingedFields().value, (std::vector<uint8_t>{1, 2, 3, 4, 5, 8, 9, 11}));
    EXPECT_EQ(certificate.GetSignature().GetLength(), 256u);
    EXPECT_TRUE(certificate.GetCertificateFlags().value.IsEmpty());
    ASSERT_NE(certificate.GetPublicKey().value, nullptr);
    EXPECT_EQ(certificate.GetPublicKey().value->ExportPublicKey(),
              fltest::SharedWrappingKey(1)->ExportPublicKey());
    EXPECT_FALSE(certificate.GetPublicKey().value->IsDecryptionKey());
    for (uint8_t id : {1, 2, 3, 4, 5, 8, 9, 11}) EXPECT_TRUE(certificate.IsFieldSigned(id)) << int(id);
    EXPECT_FALSE(certificate.IsFieldSigned(10));
    EXPECT_EQ(certificate.GetSignableBytes(),
              flencrypt::GetSignableRepresentation(CommandOf(certificate), 9));

    const CertificateMachine machine(certificate);
    ASSERT_TRUE(machine.IsValid());
    EXPECT_EQ(machine.GetCorvaneID().value, flhelper::CorvaneID(1234));
    EXPECT_TRUE(machine.GetCorvaneID().isSigned);
    EXPECT_EQ(machine.GetProviderIDs().value, (std::vector<uint32_t>{7, 5}));
    EXPECT_TRUE(machine.GetProviderIDs().isSigned);

    // A machine view of a certificate of another type is invalid.
    EXPECT_FALSE(CertificateMachine(fltest::SharedRootCertificate(0).certificate).IsValid());
}

TEST_F(CertificateTest, ASignatureWithoutNineInTheListSignsNothing) {
    const Certificate certificate =
        ChangeCommand(MakeSignedMachineCertificate(1234, {5}), [](flhelper::BCommand& c) {
            const uint8_t ids[] = {1, 2, 3, 4, 5, 8, 11};
            c.AddParam(9, ids, sizeof(ids));
        });
    ASSERT_TRUE(certificate.IsValid());
    EXPECT_FALSE(certificate.GetSignature().IsEmpty());
    EXPECT_FALSE(certificate.IsSigned());
    EXPECT_FALSE(certificate.GetCertificateID().isSigned);
    EXPECT_FALSE(certificate.GetPublicKey().isSigned);
    EXPECT_FALSE(certificate.GetCertificateType().isSigned);
    EXPECT_FALSE(certificate.GetSignerID().isSigned);
    EXPECT_FALSE(certificate.GetSingedFields().isSigned);
    EXPECT_FALSE(certificate.GetCertificateFlags().isSigned);
    const CertificateMachine machine(certificate);
    EXPECT_FALSE(machine.GetCorvaneID().isSigned);
    EXPECT_FALSE(machine.GetProviderIDs().isSigned);
    EXPECT_EQ(machine.ToString().find(L"(s)"), std::wstring::npos);

    // Taking it up for changes adds 9 to the list and drops the signature that never counted.
    const CertificateMutable mutableCertificate(certificate);
    EXPECT_EQ(mutableCertificate.GetSingedFields().value, (std::vector<uint8_t>{1, 2, 3, 4, 5, 8, 9, 11}));
    EXPECT_TRUE(mutableCertificate.GetSignature().IsEmpty());
    EXPECT_FALSE(mutableCertificate.IsSigned());
}

TEST_F(CertificateTest, ShortOrOddFieldsReadAsTheirDefaults) {
    const Certificate certificate =
        ChangeCommand(MakeSignedMachineCertificate(1234, {}), [](flhelper::BCommand& c) {
            const uint8_t providers[10] = {1, 0, 0, 0, 2, 0, 0, 0, 9, 9};
            c.AddParam(5, providers, sizeof(providers));
            const uint8_t threeBytes[3] = {2, 0, 0};
            c.AddParam(3, threeBytes, sizeof(threeBytes));
            c.AddParam(4, threeBytes, sizeof(threeBytes));
            c.AddParamUInt8(11, 0xFF);
            c.RemoveParam(1);
        });
    ASSERT_TRUE(certificate.IsValid());
    EXPECT_EQ(certificate.GetCertificateType().value, CertificateType::CERT_INVALID);
    EXPECT_TRUE(certificate.GetCertificateID().value.is_nil());
    EXPECT_EQ(certificate.GetCertificateFlags().value.GetBits(), 3u);
    // The machine view needs type 2, so read the provider IDs through a certificate that keeps its type.
    const CertificateMachine machine(
        ChangeCommand(MakeSignedMachineCertificate(1234, {}), [](flhelper::BCommand& c) {
            const uint8_t providers[10] = {1, 0, 0, 0, 2, 0, 0, 0, 9, 9};
            c.AddParam(5, providers, sizeof(providers));
            const uint8_t threeBytes[3] = {2, 0, 0};
            c.AddParam(4, threeBytes, sizeof(threeBytes));
        }));
    ASSERT_TRUE(machine.IsValid());
    EXPECT_EQ(machine.GetProviderIDs().value, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(machine.GetCorvaneID().value, flhelper::CorvaneID(0));
}

TEST_F(CertificateTest, TextFormOfAMachineCertificate) {
    const Certificate certificate = MakeSignedMachineCertificate(1234, {7, 5});
    const std::wstring id = UuidToString(certificate.GetCertificateID().value, UuidFormPlain);
    const std::wstring signer = UuidToString(certificate.GetSignerID().value, UuidFormPlain);
    EXPECT_EQ(CertificateMachine(certificate).ToString(),
              L" Certificate: Type: CERT_MACHINE(s) ID: " + id + L"(s) Signer: " + signer +
                  L"(s) Signed Fields:1,2,3,4,5,8,9,11(s) Key: Type:RSA Wrap: 1(s) Flags: [no flag set](s)"
                  L" CorvaneID: 1234(s) AdditionalIDs: [ 7 5 ](s)");

    // Without provider IDs parameter 5 is neither written nor signed.
    const CertificateMachine withoutProviders(MakeSignedMachineCertificate(1234, {}));
    EXPECT_TRUE(EndsWith(withoutProviders.ToString(), L" CorvaneID: 1234(s) AdditionalIDs: [ ](u)"))
        << withoutProviders.ToString();

    // Unsigned fields, flags and other type numbers.
    CertificateMutable building;
    building.SetCertificateType(static_cast<CertificateType>(7));
    building.SetCertificateFlags(CertificateFlags::With(
        {CertificateFlag::AuthenticatedDeviceID, CertificateFlag::AuthenticatedProvider}));
    EXPECT_EQ(
        building.ToString(),
        L" Certificate: Type: 7(u) ID: 00000000-0000-0000-0000-000000000000(u) Signer: "
        L"00000000-0000-0000-0000-000000000000(u) Signed Fields:3,9,11(u) Key: Type:Undefined Wrap: 0(u)"
        L" Flags: [AuthenticatedDeviceID, AuthenticatedProvider](u)");
}

TEST_F(CertificateTest, EnumFlagsSkipValuesBeyondTheLastOne) {
    fltest::LogCapture log;
    const CertificateFlags flags =
        CertificateFlags::With({CertificateFlag::AuthenticatedDeviceID, static_cast<CertificateFlag>(2)});
    EXPECT_EQ(flags.GetBits(), 1u);
    EXPECT_TRUE(log.Contains(300, L"EnumFlags::With: given value 2 beyond LastValue"));
    EXPECT_EQ(CertificateFlags::With({CertificateFlag::AuthenticatedProvider}).GetBits(), 2u);
    EXPECT_EQ(CertificateFlags::FromBits(0xFF).GetBits(), 3u);
    EXPECT_EQ(flencrypt::CertificateFlagsToString(CertificateFlags()), L"no flag set");
}

// Changing a signed field drops the signature; writing what is already there keeps it.
TEST_F(CertificateTest, ChangingASignedFieldRemovesTheSignature) {
    const Certificate signedCertificate = MakeSignedMachineCertificate(1234, {5});
    ASSERT_TRUE(signedCertificate.IsSigned());

    struct Case {
        const char* name;
        std::function<void(CertificateMutable&)> change;
        bool keepsSignature;
    };
    const auto& cert = signedCertificate;
    const CertificateMachine machine(cert);
    const std::vector<Case> cases = {
        {"same type", [](CertificateMutable& m) { m.SetCertificateType(CertificateType::CERT_MACHINE); },
         true},
        {"other type", [](CertificateMutable& m) { m.SetCertificateType(CertificateType::CERT_CA); }, false},
        {"same ID", [&](CertificateMutable& m) { m.SetCertificateID(cert.GetCertificateID().value); }, true},
        {"other ID", [](CertificateMutable& m) { m.SetCertificateID(GenerateRandomUuid()); }, false},
        {"same key", [](CertificateMutable& m) { m.SetPublicKey(*fltest::SharedWrappingKey(1)); }, true},
        {"other key", [](CertificateMutable& m) { m.SetPublicKey(*fltest::SharedWrappingKey(2)); }, false},
        {"same Corvane ID", [](CertificateMutable& m) { m.SetCorvaneID(flhelper::CorvaneID(1234)); }, true},
        {"other Corvane ID", [](CertificateMutable& m) { m.SetCorvaneID(flhelper::CorvaneID(1235)); }, false},
        {"same providers", [](CertificateMutable& m) { m.SetProviderIDs({5}); }, true},
        {"no providers", [](CertificateMutable& m) { m.SetProviderIDs({}); }, false},
        {"same signer", [&](CertificateMutable& m) { m.SetSignerID(cert.GetSignerID().value); }, true},
        {"same flags", [](CertificateMutable& m) { m.SetCertificateFlags(CertificateFlags()); }, true},
        {"other flags",
         [](CertificateMutable& m) {
             m.SetCertificateFlags(CertificateFlags::With({CertificateFlag::AuthenticatedProvider}));
         },
         false},
        {"already signed id", [](CertificateMutable& m) { m.MarkFieldSigned(4); }, true},
        {"new signed id", [](CertificateMutable& m) { m.MarkFieldSigned(6); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CertificateMutable changing(signedCertificate);
        ASSERT_TRUE(changing.IsSigned());
        const Certificate before = changing;
        c.change(changing);
        EXPECT_EQ(changing.IsSigned(), c.keepsSignature);
        EXPECT_EQ(CommandOf(changing).HasParam(10), c.keepsSignature);
        Certificate assigned;
        assigned.AssignFromMutable(changing);
        EXPECT_EQ(assigned.IsSigned(), c.keepsSignature);
        EXPECT_EQ(Certificate(changing.Serialize()).IsSigned(), c.keepsSignature);
        // A copy taken before the change is a value of its own.
        EXPECT_TRUE(before.IsSigned());
        EXPECT_EQ(before.Serialize(), signedCertificate.Serialize());
    }
}

TEST_F(CertificateTest, SettersMarkTheirFieldsAndSetSignatureSignsTheCertificate) {
    CertificateMutable building;
    building.SetCertificateType(CertificateType::CERT_MACHINE);
    building.SetCorvaneID(flhelper::CorvaneID(42));
    building.SetPublicKey(*fltest::SharedWrappingKey(1));
    EXPECT_EQ(building.GetSingedFields().value, (std::vector<uint8_t>{2, 3, 4, 9}));
    EXPECT_FALSE(building.GetPublicKey().value->IsDecryptionKey());
    EXPECT_TRUE(building.GetPublicKey().value->IsWrappingKey());

    const uint8_t signatureBytes[] = {1, 2, 3};
    building.SetSignature(flstd::ByteArrayWrapper(signatureBytes, 3));
    EXPECT_TRUE(building.IsSigned());
    EXPECT_TRUE(building.IsFieldSigned(4));
    EXPECT_FALSE(building.IsFieldSigned(10));
    EXPECT_EQ(building.GetSignature(), flstd::ByteArrayWrapper(signatureBytes, 3));

    // A key that is not an RSA key is refused and changes nothing.
    const std::wstring before = building.ToString();
    EXPECT_THROW(building.SetPublicKey(flencrypt::CryptoKeyAES(false, flencrypt::RandomSource())),
                 flencrypt::CryptoException);
    EXPECT_EQ(building.ToString(), before);
    EXPECT_TRUE(building.IsSigned());
}

}  // namespace
