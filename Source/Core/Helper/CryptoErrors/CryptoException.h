#pragma once

#include <string>

#include "Core/Helper/CryptoErrors/CEncryptionError.h"
#include "Core/Helper/CryptoErrors/CryptoErrorCategory.h"

namespace flencrypt {

// A failure of keys, ciphers, hashes, signatures, key agreement or random sources, with its value of the
// "Crypto" category. The base error code (flstd::CException::GetErrorCode) stays 5.
class CryptoException : public flhelper::CEncryptionError {
public:
    CryptoException(const std::string& msg, CryptoError code) noexcept;

    // The value of the "Crypto" category (hides the base error code, which is always 5).
    CryptoError GetErrorCode() const noexcept;

private:
    CryptoError m_code;
};

}  // namespace flencrypt
