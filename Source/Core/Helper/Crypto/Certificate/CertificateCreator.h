#pragma once

#include <memory>

#include "Core/Helper/Crypto/Certificate/CertificateData.h"
#include "Core/Helper/Crypto/Certificate/CertificateMutable.h"
#include "Core/Helper/Crypto/Certificate/CertificateTypes.h"

namespace flencrypt {

class CertificateValidator;
class ICryptoKey;

// Makes new certificates of one kind; the kind's content comes from the derived class.
class CertificateCreator {
public:
    virtual ~CertificateCreator();

    // A new certificate of the creator's type with a new random ID, the public part of `key` (a new
    // 2048-bit RSA wrapping key when null), no flag and the kind's content. With `selfSign` the
    // certificate is signed by its own key (with the creator's validator), which makes it its own signer.
    // The result carries the key when the key holds its private part. Throws CryptoException for a key that
    // is not an RSA key and CertificateException when self-signing fails.
    virtual CertificateData CreateCertificate(bool selfSign, std::shared_ptr<ICryptoKey> key);

    // Writes the kind's parameters.
    virtual void FillCertificate(CertificateMutable& certificate) = 0;
    virtual CertificateType GetCertificateType() const = 0;
    // A new validator that accepts what this creator makes.
    virtual std::shared_ptr<CertificateValidator> CreateValidator() const = 0;
};

}  // namespace flencrypt
