#include "Core/Helper/Crypto/Certificate/CertificationAuthority.h"

#include <utility>

#include "Core/Helper/Crypto/Certificate/CertificateMutable.h"
#include "Core/Helper/Crypto/Certificate/CertificateValidator.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/CertificateException.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/CryptoErrors/SecureNetworkException.h"

namespace flencrypt {

CertificationAuthority::CertificationAuthority(const Certificate& caCertificate,
                                               std::shared_ptr<ICryptoKey> caPrivateKey)
    : m_caPrivateKey(std::move(caPrivateKey)), m_caCertificate(caCertificate) {}

Certificate CertificationAuthority::SignCertificate(const Certificate& certificate,
                                                    CertificateValidator& validator) const {
    if (!validator.Check(certificate)) {
        throw CertificateException("CertificationAuthority::SignCertificate: invalid Certificate to sign",
                                   CertificateException::CertificateNotValid);
    }
    const auto failed = [](const std::exception& exception) {
        return CertificateException(
            std::string("CertificationAuthority::SignCertificate: could not sign Certificate (Error: ") +
                exception.what() + ")",
            CertificateException::SigningFailed);
    };
    try {
        CertificateMutable signing(certificate);
        signing.SetSignerID(m_caCertificate.GetCertificateID().value);
        SignatureRSA_SHA2_512 signer(m_caPrivateKey);
        signing.SetSignature(signer.Sign(signing.GetSignableBytes(), RandomSource()));
        Certificate result;
        result.AssignFromMutable(signing);
        return result;
    } catch (const CryptoException& exception) {
        throw failed(exception);
    } catch (const SecureNetworkException& exception) {
        // An invalid CA certificate (no ID to name as signer) or an oversized representation.
        throw failed(exception);
    }
}

}  // namespace flencrypt
