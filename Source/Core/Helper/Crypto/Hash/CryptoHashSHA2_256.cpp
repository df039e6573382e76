#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"

#include <cryptopp/sha.h>

#include <memory>

namespace flencrypt {

CryptoHashSHA2_256::CryptoHashSHA2_256() : CryptoHash(std::make_unique<CryptoPP::SHA256>()) {}

}  // namespace flencrypt
