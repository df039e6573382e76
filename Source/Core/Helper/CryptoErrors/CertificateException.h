#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/CryptoErrors/CEncryptionError.h"

namespace flencrypt {

// A failure of the certification authority, with its reason.
class CertificateException : public flhelper::CEncryptionError {
public:
    // Reasons.
    static constexpr int32_t CertificateNotValid = 1;
    static constexpr int32_t SigningFailed = 2;

    CertificateException(const std::string& msg, int32_t reason) noexcept;

    int32_t GetReason() const noexcept;

private:
    int32_t m_reason;
};

}  // namespace flencrypt
