#include "Core/Helper/CryptoErrors/CEncryptionError.h"

namespace flhelper {

CEncryptionError::CEncryptionError(const std::string& msg) noexcept
    : flstd::CException(kBaseErrorCode, msg) {}

}  // namespace flhelper
