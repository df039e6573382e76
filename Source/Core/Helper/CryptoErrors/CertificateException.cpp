#include "Core/Helper/CryptoErrors/CertificateException.h"

namespace flencrypt {

CertificateException::CertificateException(const std::string& msg, int32_t reason) noexcept
    : flhelper::CEncryptionError(msg), m_reason(reason) {}

int32_t CertificateException::GetReason() const noexcept { return m_reason; }

}  // namespace flencrypt
