#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CommandCryptoTestSupport.h"
#include "Core/Helper/Crypto/Certificate/CertificateCreatorMachine.h"
#include "Core/Helper/Crypto/CommandCrypto/CommandSignatureVerifier.h"
#include "Core/Helper/Crypto/Hash/SignableRepresentation.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flencrypt::Certificate;
using flhelper::BCommand;
using flsecurenetwork::CommandSignatureVerifier;
using flsecurenetwork::ICommandSignatureVerifier;
using fltest::Bytes;

constexpr const wchar_t* kMissing =
    L"CommandSignatureVerifier::Verify: parameters are missing or not signed: ";
constexpr const wchar_t* kMismatch = L"CommandSignatureVerifier::Verify: signature verification failed";
constexpr const wchar_t* kVerifyError = L"CommandSignatureVerifier::Verify: error verifying signature";
constexpr const wchar_t* kInvalidCertificate =
    L"CommandSignatureVerifier::Factory::Create: invalid certificate";

// Where the signed commands of these tests keep their signed-field list and their signature.
constexpr uint8_t kListParam = 10;
constexpr uint8_t kSignatureParam = 11;

// A self-signed machine certificate of the signer's key: its key (parameter 2) is signed.
const Certificate& SignerCertificate() {
    static const Certificate certificate =
        flencrypt::CertificateCreatorMachine(flhelper::CorvaneID(123456789), {})
            .CreateCertificate(true, fltest::SignerKey())
            .certificate;
    return certificate;
}

flstd::ByteArrayWrapper IdList(const std::vector<uint8_t>& ids) {
    return flstd::ByteArrayWrapper(ids.data(), ids.size());
}

// A command with parameters 1, 2, 3 and (when asked) 7, the signed-field list and the signature of `key`.
BCommand SignedCommand(const std::vector<uint8_t>& signedIds, bool withParam7 = true,
                       const std::shared_ptr<flencrypt::CryptoKeyRSA>& key = fltest::SignerKey()) {
    BCommand command(1, 15);
    command.AddParamUInt32(1, 1001);
    command.AddParamUInt32(2, 2002);
    command.AddParam(3, Bytes("certificate bytes"));
    if (withParam7) command.AddParam(7, Bytes("optional value"));
    command.AddParam(kListParam, IdList(signedIds));
    const flstd::ByteArrayWrapper signable = flencrypt::GetSignableRepresentation(command, kListParam);
    command.AddParam(kSignatureParam,
                     flencrypt::SignatureRSA_SHA2_512(key).Sign(signable, flencrypt::RandomSource()));
    return command;
}

// The text after the "missing" prefix of the one line that names missing ids ("" when there is none).
std::string MissingIds(const fltest::LogCapture& log) {
    const std::vector<std::string> lines = log.LinesWith(kMissing);
    if (lines.empty()) return "";
    const std::string prefix = "parameters are missing or not signed: ";
    const std::string& line = lines.front();
    std::string rest = line.substr(line.find(prefix) + prefix.size());
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

class CommandSignatureVerifierTest : public fltest::CoreRuntime {
protected:
    const CommandSignatureVerifier m_verifier{SignerCertificate()};
};

TEST_F(CommandSignatureVerifierTest, RequiredAndPresentOptionalIdsMustBeSigned) {
    struct Case {
        std::string name;
        std::vector<uint8_t> signedIds;
        bool withParam7;
        std::set<uint8_t> required;
        std::set<uint8_t> optional;
        bool verified;
        std::string missing;
    };
    const Case cases[] = {
        {"everything signed", {1, 2, 3, 7, 10}, true, {1, 2, 3}, {7, 12}, true, ""},
        {"list in any order", {10, 7, 3, 2, 1}, true, {1, 2, 3}, {7}, true, ""},
        {"optional 7 present but unsigned", {1, 2, 3, 10}, true, {1, 2, 3}, {7}, false, "7,"},
        {"required 3 and optional 7 unsigned", {1, 2, 10}, true, {1, 2, 3}, {7}, false, "3,7,"},
        {"optional 7 absent and unsigned", {1, 2, 3, 10}, false, {1, 2, 3}, {7}, true, ""},
        {"required 5 absent but listed", {1, 2, 3, 5, 10}, true, {1, 5}, {}, true, ""},
        {"required 5 absent and unlisted", {1, 2, 3, 10}, true, {1, 5}, {}, false, "5,"},
        {"id in both sets named once", {1, 10}, true, {2, 7}, {2, 7}, false, "2,7,"},
        {"empty list", {}, true, {1}, {}, false, "1,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BCommand command = SignedCommand(c.signedIds, c.withParam7);
        fltest::LogCapture log;
        EXPECT_EQ(m_verifier.Verify(command, kListParam, kSignatureParam, c.required, c.optional),
                  c.verified);
        EXPECT_EQ(MissingIds(log), c.missing) << log.Text();
        if (!c.missing.empty()) {
            EXPECT_TRUE(
                log.Contains(LogLevelError, kMissing + std::wstring(c.missing.begin(), c.missing.end())));
        }
        EXPECT_FALSE(log.Contains(kMismatch));
    }
}

TEST_F(CommandSignatureVerifierTest, AWrongSignatureFailsBeforeTheIdsAreLookedAt) {
    const std::vector<uint8_t> ids = {1, 2, 3, 7, 10};
    BCommand changedValue = SignedCommand(ids);
    changedValue.AddParamUInt32(2, 2003);
    BCommand changedList = SignedCommand(ids);
    changedList.AddParam(kListParam, IdList({1, 2, 3, 10}));
    BCommand withoutSignature = SignedCommand(ids);
    withoutSignature.RemoveParam(kSignatureParam);
    BCommand otherSigner = SignedCommand(ids, true, fltest::OtherKey());

    for (const BCommand* command : {&changedValue, &changedList, &withoutSignature, &otherSigner}) {
        fltest::LogCapture log;
        bool verified = true;
        EXPECT_NO_THROW(verified = m_verifier.Verify(*command, kListParam, kSignatureParam, {1, 2, 3}, {7}));
        EXPECT_FALSE(verified);
        EXPECT_TRUE(log.Contains(LogLevelError, kMismatch)) << log.Text();
        EXPECT_FALSE(log.Contains(kMissing));
    }

    // A change to a parameter outside the list does not matter.
    BCommand unlisted = SignedCommand(ids);
    unlisted.AddParam(99, Bytes("added later"));
    EXPECT_TRUE(m_verifier.Verify(unlisted, kListParam, kSignatureParam, {1, 2, 3}, {7}));
}

TEST_F(CommandSignatureVerifierTest, ACertificateWithoutUsableKeyVerifiesNothing) {
    BCommand keyless(Certificate::CommandType, Certificate::CommandClass);
    keyless.AddParamUuid(1, GenerateRandomUuid());
    const Certificate withoutKey(keyless.Serialize());
    ASSERT_TRUE(withoutKey.IsValid());

    const BCommand command = SignedCommand({1, 2, 3, 10});
    for (const Certificate& certificate : {withoutKey, Certificate()}) {
        fltest::LogCapture log;
        const CommandSignatureVerifier verifier(certificate);
        bool verified = true;
        EXPECT_NO_THROW(verified = verifier.Verify(command, kListParam, kSignatureParam, {1}, {}));
        EXPECT_FALSE(verified);
        EXPECT_TRUE(log.Contains(LogLevelError, std::wstring(kVerifyError) + L" exception: ")) << log.Text();
    }
}

TEST_F(CommandSignatureVerifierTest, TheFactoryAcceptsOnlyCertificatesThatSignTheirKey) {
    const CommandSignatureVerifier::Factory factory;
    {
        fltest::LogCapture log;
        const std::shared_ptr<ICommandSignatureVerifier> verifier = factory.Create(SignerCertificate());
        ASSERT_NE(verifier, nullptr);
        EXPECT_TRUE(
            verifier->Verify(SignedCommand({1, 2, 3, 10}), kListParam, kSignatureParam, {1, 2, 3}, {}));
        EXPECT_FALSE(log.Contains(kInvalidCertificate));
    }

    // Parameter 2 present but outside the signed-field list.
    BCommand unsignedKey(Certificate::CommandType, Certificate::CommandClass);
    unsignedKey.AddParamUuid(1, GenerateRandomUuid());
    unsignedKey.AddParam(2, fltest::SignerKey()->ExportPublicKey());
    unsignedKey.AddParamUInt32(3, 2);
    unsignedKey.AddParam(9, IdList({1, 3, 9}));
    unsignedKey.AddParam(10, Bytes("a signature"));
    const Certificate keyNotSigned(unsignedKey.Serialize());
    ASSERT_TRUE(keyNotSigned.IsValid());
    ASSERT_TRUE(keyNotSigned.IsSigned());
    ASSERT_NE(keyNotSigned.GetPublicKey().value, nullptr);

    // Listed but absent.
    BCommand listedOnly(Certificate::CommandType, Certificate::CommandClass);
    listedOnly.AddParamUuid(1, GenerateRandomUuid());
    listedOnly.AddParam(9, IdList({1, 2, 9}));
    listedOnly.AddParam(10, Bytes("a signature"));
    const Certificate noKey(listedOnly.Serialize());
    ASSERT_TRUE(noKey.IsValid());

    // Not signed at all.
    BCommand notSigned = unsignedKey;
    notSigned.AddParam(9, IdList({1, 2, 3, 9}));
    notSigned.RemoveParam(10);
    const Certificate unsignedCertificate(notSigned.Serialize());
    ASSERT_TRUE(unsignedCertificate.IsValid());

    for (const Certificate& certificate : {keyNotSigned, noKey, unsignedCertificate, Certificate()}) {
        fltest::LogCapture log;
        std::shared_ptr<ICommandSignatureVerifier> verifier;
        EXPECT_NO_THROW(verifier = factory.Create(certificate));
        EXPECT_EQ(verifier, nullptr);
        EXPECT_TRUE(log.Contains(LogLevelError, kInvalidCertificate)) << log.Text();
    }
}

}  // namespace
