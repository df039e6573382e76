#pragma once

#include <memory>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"

namespace flencrypt {

// A certificate and the private key that matches its public key (null when the key that the certificate
// was made with holds no private part).
struct CertificateData {
    Certificate certificate;
    std::shared_ptr<ICryptoKey> privateKey;
};

}  // namespace flencrypt
