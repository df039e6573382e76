#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_512.h"

#include <cryptopp/sha.h>

#include <memory>

namespace flencrypt {

CryptoHashSHA2_512::CryptoHashSHA2_512() : CryptoHash(std::make_unique<CryptoPP::SHA512>()) {}

}  // namespace flencrypt
