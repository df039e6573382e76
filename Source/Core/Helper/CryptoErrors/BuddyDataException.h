#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/CryptoErrors/CEncryptionError.h"

namespace flencrypt {

// A failure of the buddy-list key store or the meeting key, with its reason.
class BuddyDataException : public flhelper::CEncryptionError {
public:
    // Reasons.
    static constexpr int32_t KeyAlreadyPresent = 1;
    static constexpr int32_t KeyNotPresent = 2;

    BuddyDataException(const std::string& msg, int32_t reason) noexcept;

    int32_t GetReason() const noexcept;

private:
    int32_t m_reason;
};

}  // namespace flencrypt
