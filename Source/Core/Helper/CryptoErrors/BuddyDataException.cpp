#include "Core/Helper/CryptoErrors/BuddyDataException.h"

namespace flencrypt {

BuddyDataException::BuddyDataException(const std::string& msg, int32_t reason) noexcept
    : flhelper::CEncryptionError(msg), m_reason(reason) {}

int32_t BuddyDataException::GetReason() const noexcept { return m_reason; }

}  // namespace flencrypt
