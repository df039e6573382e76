#include "Core/Helper/Crypto/Keys/ReseedingRandomNumberGenerator.h"

#include <memory>

namespace flencrypt {
namespace {

// Destroyed (and the pool wiped) when the thread ends.
thread_local std::unique_ptr<ReseedingRandomNumberGenerator> t_generator;

}  // namespace

// FLAutoSeededRandomPool throws CryptoException (EntropyError) when the system gives no seed.
ReseedingRandomNumberGenerator::ReseedingRandomNumberGenerator() : m_pool(false, kSeedSize) {}

ReseedingRandomNumberGenerator::~ReseedingRandomNumberGenerator() = default;

void ReseedingRandomNumberGenerator::GenerateBlock(CryptoPP::byte* output, size_t size) {
    // Written so that count + size cannot overflow.
    if (m_count > kReseedThreshold || size > kReseedThreshold - m_count) {
        m_pool.Reseed(false, kSeedSize);
        m_count = size;
    } else {
        m_count += size;
    }
    if (size != 0) m_pool.GenerateBlock(output, size);
}

ReseedingRandomNumberGenerator& ReseedingRandomNumberGenerator::GetThreadInstance() {
    if (!t_generator) t_generator = std::make_unique<ReseedingRandomNumberGenerator>();
    return *t_generator;
}

uint64_t ReseedingRandomNumberGenerator::GetThreadGeneratedByteCountForTests() {
    return GetThreadInstance().m_count;
}

void ReseedingRandomNumberGenerator::SetThreadGeneratedByteCountForTests(uint64_t count) {
    GetThreadInstance().m_count = count;
}

}  // namespace flencrypt
