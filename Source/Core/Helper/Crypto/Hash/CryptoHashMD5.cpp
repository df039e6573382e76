// MD5 lives in the library's "weak" namespace, which has to be asked for.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1

#include "Core/Helper/Crypto/Hash/CryptoHashMD5.h"

#include <cryptopp/md5.h>

#include <memory>

namespace flencrypt::broken {

CryptoHashMD5::CryptoHashMD5() : CryptoHash(std::make_unique<CryptoPP::Weak::MD5>()) {}

}  // namespace flencrypt::broken
