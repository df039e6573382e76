#pragma once

#include <memory>

#include "Core/Helper/Crypto/Hash/ISignature.h"

namespace flencrypt {

class ICryptoKey;
class CryptoKeyRSA;

// Base of the RSA signature schemes: holds the RSA key.
class SignatureRSA : public ISignature {
public:
    // The key must be an RSA key (key type 1), else flencrypt::CryptoException "SignatureRSA::SignatureRSA:
    // Non RSA Key in RSA Crypto" (code 3); a master key (type 5) and a null key are refused the same way.
    explicit SignatureRSA(const std::shared_ptr<ICryptoKey>& key);
    ~SignatureRSA() override;

protected:
    const std::shared_ptr<CryptoKeyRSA>& GetKey() const { return m_key; }

private:
    std::shared_ptr<CryptoKeyRSA> m_key;
};

}  // namespace flencrypt
