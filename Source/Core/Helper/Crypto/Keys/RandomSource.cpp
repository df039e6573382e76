#include "Core/Helper/Crypto/Keys/RandomSource.h"

#include "Core/Helper/Crypto/Keys/RandomHelpers.h"
#include "Core/Helper/Crypto/Keys/ThreadLocalRandomNumberGenerator.h"

namespace flencrypt {

std::unique_ptr<CryptoPP::RandomNumberGenerator> RandomSource::CreateGenerator() const {
    return std::make_unique<ThreadLocalRandomNumberGenerator>();
}

flstd::ByteArrayWrapper RandomSource::GenerateBytes(uint64_t length) {
    const auto generator = RandomSource().CreateGenerator();
    return GenerateRandomBytes(*generator, length);
}

flstd::ByteArrayWrapper RandomSource::GenerateNonce(uint64_t length) { return GenerateBytes(length); }

void RandomSource::FillBytes(uint8_t* buffer, size_t length) {
    const auto generator = RandomSource().CreateGenerator();
    GenerateRandomBlock(*generator, buffer, length);
}

}  // namespace flencrypt
