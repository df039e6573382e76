#include "Core/Helper/Crypto/CommandCrypto/CommandSignatureVerifier.h"

#include <algorithm>
#include <boost/format.hpp>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Hash/SignableRepresentation.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/CryptoErrors/SecureNetworkException.h"
#include "Core/Helper/Logging/Logging.h"

namespace flsecurenetwork {

namespace {

constexpr const wchar_t* kVerifyError = L"CommandSignatureVerifier::Verify: error verifying signature";

void LogVerifyError(const std::exception& exception) {
    if (GetLogLevel() <= LogLevelError) LogException(kVerifyError, exception);
}

}  // namespace

std::shared_ptr<ICommandSignatureVerifier> CommandSignatureVerifier::Factory::Create(
    const flencrypt::Certificate& certificate) const {
    bool usable = false;
    try {
        const flencrypt::SignedField<std::shared_ptr<flencrypt::CryptoKeyRSA>> key =
            certificate.GetPublicKey();
        usable = key.value != nullptr && key.isSigned;
    } catch (const flencrypt::SecureNetworkException&) {
        // An invalid certificate has no key to verify with: refused below like any unusable one.
    }
    if (!usable) {
        FL_LOG(LogLevelError, L"CommandSignatureVerifier::Factory::Create: invalid certificate");
        return nullptr;
    }
    return std::make_shared<CommandSignatureVerifier>(certificate);
}

CommandSignatureVerifier::CommandSignatureVerifier(const flencrypt::Certificate& certificate)
    : m_certificate(certificate) {}

bool CommandSignatureVerifier::Verify(const flhelper::BCommand& command, uint8_t signedFieldsParamId,
                                      uint8_t signatureParamId, const std::set<uint8_t>& mustBeSigned,
                                      const std::set<uint8_t>& mustBeSignedWhenPresent) const {
    if (!SignatureMatches(command, signedFieldsParamId, signatureParamId)) return false;

    // A set keeps the required ids sorted and each once, however the two sets overlap.
    std::set<uint8_t> required = mustBeSigned;
    for (const uint8_t id : mustBeSignedWhenPresent) {
        if (command.HasParam(id)) required.insert(id);
    }
    std::vector<uint8_t> signedIds = flencrypt::ReadSignedFieldIds(command, signedFieldsParamId);
    std::sort(signedIds.begin(), signedIds.end());

    std::wstring missing;
    for (const uint8_t id : required) {
        if (!std::binary_search(signedIds.begin(), signedIds.end(), id)) {
            missing += std::to_wstring(id) + L",";
        }
    }
    if (missing.empty()) return true;

    FL_LOG_FORMAT(
        LogLevelError,
        boost::wformat(L"CommandSignatureVerifier::Verify: parameters are missing or not signed: %1%") %
            missing);
    return false;
}

bool CommandSignatureVerifier::SignatureMatches(const flhelper::BCommand& command,
                                                uint8_t signedFieldsParamId, uint8_t signatureParamId) const {
    try {
        flencrypt::SignatureRSA_SHA2_512 verifier(m_certificate.GetPublicKey().value);
        const flstd::ByteArrayWrapper signable =
            flencrypt::GetSignableRepresentation(command, signedFieldsParamId);
        if (verifier.Verify(signable, command.GetParam(signatureParamId))) return true;
        FL_LOG(LogLevelError, L"CommandSignatureVerifier::Verify: signature verification failed");
        return false;
    } catch (const flencrypt::CryptoException& e) {
        LogVerifyError(e);
        return false;
    } catch (const flencrypt::SecureNetworkException& e) {
        // The held certificate is not valid, so it has no key: the command cannot be verified.
        LogVerifyError(e);
        return false;
    }
}

}  // namespace flsecurenetwork
