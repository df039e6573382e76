#include "Core/Helper/CryptoErrors/SecureNetworkException.h"

namespace flencrypt {

SecureNetworkException::SecureNetworkException(const std::string& msg) noexcept
    : flhelper::CEncryptionError(msg) {}

}  // namespace flencrypt
