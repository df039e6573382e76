#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Certificate/CertificateTestSupport.h"
#include "Core/Helper/Crypto/Certificate/RevocationCheckResult.h"
#include "Core/Helper/Crypto/Hash/SignableRepresentation.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Time/PosixTimeText.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using boost::posix_time::ptime;
using boost::posix_time::seconds;
using flencrypt::Certificate;
using flencrypt::RevocationCheckResult;
using fltest::SharedRootCertificate;

// What a CA states about a certificate; Build signs it with the CA key of `signer`.
struct Statement {
    std::string validUntil = "20300101T120000";
    boost::uuids::uuid certificateId{};
    boost::uuids::uuid caId{};
    std::vector<uint8_t> signedIds = {1, 2, 3, 4};
    int signer = 0;

    flhelper::BCommand Command() const {
        flhelper::BCommand command;
        command.AddParamNarrowString(1, validUntil);
        command.AddParamUuid(2, certificateId);
        command.AddParam(3, signedIds.data(), signedIds.size());
        command.AddParamUuid(4, caId);
        flencrypt::SignatureRSA_SHA2_512 signature(SharedRootCertificate(signer).privateKey);
        command.AddParam(
            5, signature.Sign(flencrypt::GetSignableRepresentation(command, 3), flencrypt::RandomSource()));
        return command;
    }
    flstd::ByteArrayWrapper Build() const { return Command().Serialize(); }
};

class RevocationCheckResultTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_statement.certificateId = m_certificate.GetCertificateID().value;
        m_statement.caId = Ca().GetCertificateID().value;
    }

    const Certificate& Ca() const { return SharedRootCertificate(0).certificate; }
    bool Check(const Statement& statement, ptime time) const {
        return RevocationCheckResult(statement.Build()).Check(m_certificate, Ca(), time);
    }

    const ptime m_validUntil = ParseTimeString("20300101T120000", 'T');
    const Certificate m_certificate = fltest::MakeSignedMachineCertificate(1234, {});
    Statement m_statement;
};

TEST_F(RevocationCheckResultTest, ValidUntilIsTheLastMomentThatPasses) {
    EXPECT_TRUE(Check(m_statement, m_validUntil - seconds(3600)));
    EXPECT_TRUE(Check(m_statement, m_validUntil));
    EXPECT_FALSE(Check(m_statement, m_validUntil + seconds(1)));

    // The same result through the factory and through the tuple form of the bytes.
    const flstd::ByteArrayWrapper bytes = m_statement.Build();
    EXPECT_TRUE(flencrypt::CreateRevocationCheckResult(bytes)->Check(m_certificate, Ca(), m_validUntil));
    EXPECT_TRUE(RevocationCheckResult(bytes.ToByteArrayTuple()).Check(m_certificate, Ca(), m_validUntil));

    // The extended date-time form reads the same.
    Statement extended = m_statement;
    extended.validUntil = "2030-01-01T12:00:00";
    EXPECT_TRUE(Check(extended, m_validUntil));
}

TEST_F(RevocationCheckResultTest, EverySignedIdIsRequiredEvenWithAGoodSignature) {
    for (uint8_t missing : {1, 2, 3, 4}) {
        SCOPED_TRACE(int(missing));
        Statement statement = m_statement;
        std::erase(statement.signedIds, missing);
        EXPECT_FALSE(Check(statement, m_validUntil));
    }
}

TEST_F(RevocationCheckResultTest, TheStatementMustConcernThisCertificateAndCa) {
    Statement otherCertificate = m_statement;
    otherCertificate.certificateId = GenerateRandomUuid();
    EXPECT_FALSE(Check(otherCertificate, m_validUntil));

    Statement otherCa = m_statement;
    otherCa.caId = GenerateRandomUuid();
    EXPECT_FALSE(Check(otherCa, m_validUntil));

    // Signed by another CA's key.
    Statement wrongKey = m_statement;
    wrongKey.signer = 1;
    EXPECT_FALSE(Check(wrongKey, m_validUntil));

    // Checked under a CA that did not sign the certificate.
    Statement secondCa = m_statement;
    secondCa.signer = 1;
    secondCa.caId = SharedRootCertificate(1).certificate.GetCertificateID().value;
    EXPECT_FALSE(RevocationCheckResult(secondCa.Build())
                     .Check(m_certificate, SharedRootCertificate(1).certificate, m_validUntil));
}

TEST_F(RevocationCheckResultTest, TamperingBreaksTheSignature) {
    flhelper::BCommand command = m_statement.Command();
    command.AddParamNarrowString(1, "20990101T120000");
    EXPECT_FALSE(RevocationCheckResult(command.Serialize()).Check(m_certificate, Ca(), m_validUntil));

    command = m_statement.Command();
    command.RemoveParam(5);
    EXPECT_FALSE(RevocationCheckResult(command.Serialize()).Check(m_certificate, Ca(), m_validUntil));
}

TEST_F(RevocationCheckResultTest, FailuresAreLoggedWhereTheyNeedExplaining) {
    fltest::LogCapture log;
    const RevocationCheckResult result(m_statement.Build());
    EXPECT_FALSE(result.Check(Certificate(), Ca(), m_validUntil));
    EXPECT_TRUE(log.Contains(300, L"CertificateValidityResult::Check: certificate not valid"));
    EXPECT_FALSE(result.Check(m_certificate, Certificate(), m_validUntil));
    EXPECT_TRUE(log.Contains(300, L"CertificateValidityResult::Check: No CA Certificate present"));

    for (const char* text : {"2030-13-01T12:00:00", "20300101 120000", "not-a-date-time"}) {
        SCOPED_TRACE(text);
        log.Clear();
        Statement badTime = m_statement;
        badTime.validUntil = text;
        EXPECT_FALSE(Check(badTime, m_validUntil));
    }
    log.Clear();
    Statement badTime = m_statement;
    badTime.validUntil = "tomorrow";
    EXPECT_FALSE(Check(badTime, m_validUntil));
    EXPECT_TRUE(
        log.Contains(300,
                     L"CertificateValidityResult::Check: Parsing of CARevocationCheckResult_ValidUntil "
                     L"failed with exception: exception: "));
}

TEST_F(RevocationCheckResultTest, UnparsableBytesVouchForNothing) {
    fltest::LogCapture log;
    const flstd::ByteArrayWrapper good = m_statement.Build();
    const RevocationCheckResult truncated(flstd::ByteArrayWrapper(good.GetData(), good.GetLength() - 1));
    EXPECT_FALSE(truncated.Check(m_certificate, Ca(), m_validUntil));
    EXPECT_FALSE(RevocationCheckResult(flstd::ByteArrayWrapper()).Check(m_certificate, Ca(), m_validUntil));
    EXPECT_FALSE(log.Contains(L"CertificateValidityResult::Check"));
}

}  // namespace
