#pragma once

#include <memory>

#include "Core/Helper/Crypto/Certificate/Certificate.h"

namespace flencrypt {

class CertificateValidator;
class ICryptoKey;

// Signs certificates with a CA certificate's private key. A value without mutable state.
class CertificationAuthority {
public:
    CertificationAuthority(const Certificate& caCertificate, std::shared_ptr<ICryptoKey> caPrivateKey);

    // The certificate with the CA certificate's ID as signer and a new RSASSA-PSS SHA-512 signature over
    // its signable bytes. Throws CertificateException: reason 1 "CertificationAuthority::SignCertificate:
    // invalid Certificate to sign" when `validator` refuses it; reason 2
    // "CertificationAuthority::SignCertificate: could not sign Certificate (Error: <message>)" when signing
    // fails.
    Certificate SignCertificate(const Certificate& certificate, CertificateValidator& validator) const;

    const Certificate& GetCertificate() const { return m_caCertificate; }

private:
    std::shared_ptr<ICryptoKey> m_caPrivateKey;
    Certificate m_caCertificate;
};

}  // namespace flencrypt
