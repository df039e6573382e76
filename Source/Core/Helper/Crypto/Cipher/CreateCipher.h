#pragma once

#include <memory>

#include "Core/Helper/Crypto/Cipher/BlockCipherMode.h"
#include "Core/Helper/Crypto/Cipher/ICipher.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"

namespace flencrypt {

// The cipher for a key:
// - RSA (1) and Master (5) keys: CipherRSA;
// - AES (2) and Token (6) keys: by `mode`, CipherAESCBC, CipherAESCCM, CipherAESEAX or CipherAESGCM;
// - Password (3) keys: CipherPassword.
// Throws CryptoException (InvalidKey, code 3) "CreateCipher: Unknown BlockCipherMode" for another mode
// with an AES or Token key, "CreateCipher: Unknown KeyType" for any other key (also a null one), and the
// cipher constructors' failures.
std::shared_ptr<ICipher> CreateCipher(const std::shared_ptr<ICryptoKey>& key, BlockCipherMode mode);

}  // namespace flencrypt
