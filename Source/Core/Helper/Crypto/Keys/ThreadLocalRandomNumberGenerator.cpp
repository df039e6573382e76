#include "Core/Helper/Crypto/Keys/ThreadLocalRandomNumberGenerator.h"

#include "Core/Helper/Crypto/Keys/ReseedingRandomNumberGenerator.h"

namespace flencrypt {

void ThreadLocalRandomNumberGenerator::GenerateBlock(CryptoPP::byte* output, size_t size) {
    ReseedingRandomNumberGenerator::GetThreadInstance().GenerateBlock(output, size);
}

}  // namespace flencrypt
