#pragma once

namespace flencrypt {

class Certificate;
class CertificateValidator;

// Checks a certificate's signature against the certificate that is meant to have signed it.
class CertificateVerifier {
public:
    // True when `validator` accepts the candidate (CertificateValidator::Check), the CA certificate is
    // valid, the candidate's signer ID is signed and is the CA certificate's ID, and the candidate's
    // signature verifies over its signable bytes with the CA certificate's key (RSASSA-PSS SHA-512). Each
    // failure but a plain signature mismatch is logged at level 300. The CA certificate's own type is not
    // checked: the validator decides what the candidate must be (a self-signed machine certificate is its
    // own CA).
    static bool Verify(const Certificate& candidate, const Certificate& caCertificate,
                       CertificateValidator& validator);
};

}  // namespace flencrypt
