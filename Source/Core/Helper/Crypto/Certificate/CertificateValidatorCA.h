#pragma once

#include "Core/Helper/Crypto/Certificate/CertificateValidator.h"

namespace flencrypt {

// Accepts certification-authority certificates.
class CertificateValidatorCA : public CertificateValidator {
public:
    // The type is CERT_CA.
    bool Validate(const Certificate& certificate) override;
};

}  // namespace flencrypt
