#pragma once

#include <memory>

#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"

namespace flencrypt {

// The AES key object of `key` when its type is AES (2), Token (6) or AES cipher mode (8) and it holds AES
// key bytes; otherwise CryptoException `errorMessage` (InternalError, code 6).
std::shared_ptr<const CryptoKeyAES> RequireAESKey(const std::shared_ptr<ICryptoKey>& key,
                                                  const char* errorMessage);

}  // namespace flencrypt
