#include "Core/Helper/Crypto/Certificate/CertificateValidatorCA.h"

#include "Core/Helper/Crypto/Certificate/Certificate.h"

namespace flencrypt {

bool CertificateValidatorCA::Validate(const Certificate& certificate) {
    return certificate.GetCertificateType().value == CertificateType::CERT_CA;
}

}  // namespace flencrypt
