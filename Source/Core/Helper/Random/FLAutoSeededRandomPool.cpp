#include "Core/Helper/Random/FLAutoSeededRandomPool.h"

#include <cryptopp/secblock.h>

#include <exception>
#include <string>

#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Random/OsRandomSource.h"

namespace flhelper {

FLAutoSeededRandomPool::FLAutoSeededRandomPool(bool blocking, unsigned seedSize) {
    Reseed(blocking, seedSize);
}

// The base's key and seed are secure blocks, which overwrite themselves with zeros when destroyed.
FLAutoSeededRandomPool::~FLAutoSeededRandomPool() = default;

void FLAutoSeededRandomPool::Reseed(bool blocking, unsigned seedSize) {
    if (seedSize == 0) {
        throw flencrypt::CryptoException(
            "FLAutoSeededRandomPool: a seed of 0 bytes would leave the pool unseeded",
            flencrypt::CryptoError::InvalidSize);
    }
    CryptoPP::SecByteBlock seed(seedSize);
    try {
        GenerateOsRandomBlock(blocking, seed.data(), seed.size());
    } catch (const std::exception& error) {
        throw flencrypt::CryptoException(
            std::string("FLAutoSeededRandomPool: the system's random generator failed: ") + error.what(),
            flencrypt::CryptoError::EntropyError);
    }
    IncorporateEntropy(seed.data(), seed.size());
}

}  // namespace flhelper
