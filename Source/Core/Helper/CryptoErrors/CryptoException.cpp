#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

CryptoException::CryptoException(const std::string& msg, CryptoError code) noexcept
    : flhelper::CEncryptionError(msg), m_code(code) {}

CryptoError CryptoException::GetErrorCode() const noexcept { return m_code; }

}  // namespace flencrypt
