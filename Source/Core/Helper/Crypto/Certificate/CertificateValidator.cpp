#include "Core/Helper/Crypto/Certificate/CertificateValidator.h"

#include <algorithm>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"

namespace flencrypt {

CertificateValidator::~CertificateValidator() = default;

bool CertificateValidator::HasSignedId(uint8_t id) const {
    return std::binary_search(m_signedIds.begin(), m_signedIds.end(), id);
}

bool CertificateValidator::Check(const Certificate& certificate) {
    m_signedIds.clear();
    if (!certificate.IsValid()) return false;
    if (certificate.GetCertificateType().value == CertificateType::CERT_INVALID) return false;

    const std::shared_ptr<CryptoKeyRSA> key = certificate.GetPublicKey().value;
    if (!key || key->GetKeyType() != KeyType::RSA || key->IsDecryptionKey() || !key->IsWrappingKey()) {
        return false;
    }

    m_signedIds = certificate.GetSingedFields().value;
    std::sort(m_signedIds.begin(), m_signedIds.end());

    if (certificate.GetCertificateID().value.is_nil()) return false;

    // The key must be covered as well: a certificate whose key lies outside the signature would verify
    // with any key put in its place.
    for (uint8_t required : {Certificate::ParamSignedFields, Certificate::ParamCertificateID,
                             Certificate::ParamPublicKey, Certificate::ParamCertificateType}) {
        if (!HasSignedId(required)) return false;
    }
    return Validate(certificate);
}

}  // namespace flencrypt
