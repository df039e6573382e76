#pragma once

#include <memory>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Certificate/CertificateData.h"

namespace flencrypt {

class ICryptoKey;

// One of the two process-wide root certificates: the test root when `useTestKeys` is set (callers pass the
// client setting "UseTestMasterKeys"), else the production root. Each is read once from the key material
// (KeyMaterial::GetRootCertificate) and kept when it is a valid self-signed CA certificate (type CERT_CA,
// accepted by CertificateValidatorCA, signature verified with its own key). When the material is missing or
// not such a certificate, the failure is logged at level 300, an invalid certificate is returned (every
// verification against it fails) and the next call tries again. Thread-safe.
const Certificate& GetBuiltInRootCertificate(bool useTestKeys);

// Tests only: forgets both root certificates, so the next call reads the key material again.
void ResetBuiltInRootCertificatesForTests();

// A new self-signed root certificate of the form the product carries: type CERT_CA, a new random ID, the
// public part of `key` (a new 2048-bit RSA wrapping key when null), signed ids 1, 2, 3, 8 and 9, signed with
// the key itself. With a 2048-bit key whose public exponent is 17 the serialised form has 608 bytes. The
// result carries the private key. Throws CryptoException for a key that is not an RSA key with its private
// part and CertificateException when signing fails.
CertificateData CreateRootCertificate(std::shared_ptr<ICryptoKey> key = nullptr);

}  // namespace flencrypt
