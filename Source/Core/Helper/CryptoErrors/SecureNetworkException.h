#pragma once

#include <string>

#include "Core/Helper/CryptoErrors/CEncryptionError.h"

namespace flencrypt {

// A certificate that is not valid was asked for one of its values.
class SecureNetworkException : public flhelper::CEncryptionError {
public:
    explicit SecureNetworkException(const std::string& msg) noexcept;
};

}  // namespace flencrypt
