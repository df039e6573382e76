#include "Core/Helper/Crypto/Certificate/CertificateVerifier.h"

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Certificate/CertificateValidator.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/CryptoErrors/SecureNetworkException.h"
#include "Core/Helper/Logging/Logging.h"

namespace flencrypt {

bool CertificateVerifier::Verify(const Certificate& candidate, const Certificate& caCertificate,
                                 CertificateValidator& validator) {
    try {
        if (!validator.Check(candidate)) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"CertificateVerifier::Verify: Not all required fields are signed: "
                                         L"candidate:%1%") %
                              candidate.ToString());
            return false;
        }
        if (!caCertificate.IsValid()) {
            FL_LOG(LogLevelError, L"CertificateVerifier::Verify: invalid CA Certificate");
            return false;
        }
        const auto signer = candidate.GetSignerID();
        if (!signer.isSigned || signer.value != caCertificate.GetCertificateID().value) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"CertificateVerifier::Verify: Certificate not signed by expected "
                                         L"CA-Certificate: candidate:%1% ca:%2%") %
                              candidate.ToString() % caCertificate.ToString());
            return false;
        }
        const flstd::ByteArrayWrapper signature = candidate.GetSignature();
        if (!candidate.IsSigned() || signature.IsEmpty()) return false;
        SignatureRSA_SHA2_512 verifier(caCertificate.GetPublicKey().value);
        return verifier.Verify(candidate.GetSignableBytes(), signature);
    } catch (const CryptoException& exception) {
        if (GetLogLevel() <= LogLevelError) {
            LogException(L"CertificateVerifier::Verify: Verification failed with CryptoException:",
                         exception);
        }
    } catch (const SecureNetworkException& exception) {
        if (GetLogLevel() <= LogLevelError) {
            LogException(L"CertificateVerifier::Verify: Verification failed with SecureNetworkException:",
                         exception);
        }
    }
    return false;
}

}  // namespace flencrypt
