#include "Core/Helper/Crypto/Keys/AutoSeededPoolRandomSource.h"

#include "Core/Helper/Random/FLAutoSeededRandomPool.h"

namespace flencrypt {

std::unique_ptr<CryptoPP::RandomNumberGenerator> AutoSeededPoolRandomSource::CreateGenerator() const {
    return std::make_unique<flhelper::FLAutoSeededRandomPool>(
        false, flhelper::FLAutoSeededRandomPool::kDefaultSeedSize);
}

}  // namespace flencrypt
