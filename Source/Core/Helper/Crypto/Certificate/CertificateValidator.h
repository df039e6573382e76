#pragma once

#include <cstdint>
#include <vector>

namespace flencrypt {

class Certificate;

// Decides whether a certificate has the form and content its use requires. A validator keeps the signed
// ids of the certificate it checks, so one object serves one check at a time: give each check (or each
// thread) its own.
class CertificateValidator {
public:
    virtual ~CertificateValidator();

    // The common checks, then Validate; false at the first failure (nothing is logged):
    //  1. the certificate is valid and its type is not CERT_INVALID;
    //  2. its public key is an RSA key without private part, marked as a wrapping key;
    //  3. its signed-field list is copied into this validator and sorted;
    //  4. its ID is not all zero;
    //  5. the list contains 9, 1, 2 and 3 (ID, key and type must be covered by the signature);
    //  6. Validate.
    bool Check(const Certificate& certificate);

    // The type-specific check. Reads the signed ids that Check has just filled in.
    virtual bool Validate(const Certificate& certificate) = 0;

protected:
    // The sorted signed-field list of the certificate being checked.
    const std::vector<uint8_t>& GetSignedIds() const { return m_signedIds; }
    bool HasSignedId(uint8_t id) const;

private:
    std::vector<uint8_t> m_signedIds;
};

}  // namespace flencrypt
