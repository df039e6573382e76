#include "Core/Helper/Crypto/Certificate/RevocationCheckResult.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Hash/SignableRepresentation.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Time/PosixTimeText.h"

namespace flencrypt {
namespace {

std::shared_ptr<const flhelper::BCommand> Parse(const flstd::ByteArrayWrapper& bytes) {
    auto command = std::make_shared<flhelper::BCommand>();
    try {
        command->DeserializeByteArray(bytes);
    } catch (const flstd::CException&) {
        return nullptr;
    }
    return command;
}

}  // namespace

RevocationCheckResult::RevocationCheckResult(const flstd::ByteArrayWrapper& bytes)
    : m_command(Parse(bytes)) {}

RevocationCheckResult::RevocationCheckResult(const flstd::ByteArrayTuple& bytes)
    : m_command(Parse(flstd::ByteArrayWrapper::FromByteArrayTuple(bytes))) {}

bool RevocationCheckResult::Check(const Certificate& certificate, const Certificate& caCertificate,
                                  const boost::posix_time::ptime& time) const {
    if (!m_command) return false;
    if (!certificate.IsValid()) {
        FL_LOG(LogLevelError, L"CertificateValidityResult::Check: certificate not valid");
        return false;
    }
    if (!caCertificate.IsValid()) {
        FL_LOG(LogLevelError, L"CertificateValidityResult::Check: No CA Certificate present");
        return false;
    }
    const boost::uuids::uuid caId = caCertificate.GetCertificateID().value;
    const auto [caIdLength, statedCaId] = m_command->GetParamUuid(ParamCACertificateID);
    if (caIdLength != 16 || statedCaId != caId) return false;
    if (caId != certificate.GetSignerID().value) return false;
    const auto [idLength, statedId] = m_command->GetParamUuid(ParamCertificateID);
    if (idLength != 16 || statedId != certificate.GetCertificateID().value) return false;

    boost::posix_time::ptime validUntil;
    try {
        validUntil = ParseTimeString(m_command->GetParamNarrowString(ParamValidUntil).second, 'T');
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) {
            LogException(
                L"CertificateValidityResult::Check: Parsing of CARevocationCheckResult_ValidUntil failed "
                L"with "
                L"exception:",
                exception);
        }
        return false;
    }
    // "not-a-date-time" names no moment at all, and a check time without one cannot be compared.
    if (validUntil.is_not_a_date_time() || time.is_not_a_date_time() || validUntil < time) return false;

    try {
        const flstd::ByteArrayWrapper signature = m_command->GetParam(ParamSignature);
        if (signature.IsEmpty()) return false;
        SignatureRSA_SHA2_512 verifier(caCertificate.GetPublicKey().value);
        if (!verifier.Verify(GetSignableRepresentation(*m_command, ParamSignedFields), signature))
            return false;
    } catch (const CryptoException& exception) {
        if (GetLogLevel() <= LogLevelError) {
            LogException(L"CertificateValidityResult::Check: Signaturecheck failed with:", exception);
        }
        return false;
    }

    const std::vector<uint8_t> ids = ReadSignedFieldIds(*m_command, ParamSignedFields);
    for (uint8_t required : {ParamValidUntil, ParamCertificateID, ParamSignedFields, ParamCACertificateID}) {
        if (std::find(ids.begin(), ids.end(), required) == ids.end()) return false;
    }
    return true;
}

std::unique_ptr<IRevocationCheckResult> CreateRevocationCheckResult(const flstd::ByteArrayWrapper& bytes) {
    return std::make_unique<RevocationCheckResult>(bytes);
}

}  // namespace flencrypt
