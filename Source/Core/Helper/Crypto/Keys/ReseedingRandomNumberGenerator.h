#pragma once

#include <cryptopp/cryptlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/Random/FLAutoSeededRandomPool.h"

namespace flencrypt {

// A random pool seeded from the operating system that seeds itself again once it has handed out
// 100 MiB. One instance per thread (GetThreadInstance), created on the thread's first request and
// destroyed when the thread ends; it takes no lock and must not be shared between threads.
class ReseedingRandomNumberGenerator : public CryptoPP::RandomNumberGenerator {
public:
    // A request that would bring the count of bytes since the last seeding above this reseeds first.
    static constexpr uint64_t kReseedThreshold = 104857600;  // 100 MiB
    static constexpr unsigned kSeedSize = 32;

    // Seeds the pool with kSeedSize bytes of the operating system's non-blocking generator. Throws
    // CryptoException (EntropyError) when the system gives no seed: no unseeded pool is ever made.
    ReseedingRandomNumberGenerator();
    ~ReseedingRandomNumberGenerator() override;

    ReseedingRandomNumberGenerator(const ReseedingRandomNumberGenerator&) = delete;
    ReseedingRandomNumberGenerator& operator=(const ReseedingRandomNumberGenerator&) = delete;

    // Reseeds first when count + size would exceed kReseedThreshold (the count then becomes `size`),
    // otherwise adds `size` to the count; then draws the bytes from the pool. A failed reseed throws
    // CryptoException (EntropyError), leaves the count as it was and hands out nothing.
    void GenerateBlock(CryptoPP::byte* output, size_t size) override;

    std::string AlgorithmName() const override { return "ReseedingRandomNumberGenerator"; }

    // Bytes handed out since the last seeding.
    uint64_t GetGeneratedByteCount() const noexcept { return m_count; }

    // The calling thread's generator, created (and seeded) on its first use; throws as the constructor.
    static ReseedingRandomNumberGenerator& GetThreadInstance();

    // Tests only: the calling thread's count (creating its generator first), and a way to set it so
    // that the reseed can be reached without drawing 100 MiB.
    static uint64_t GetThreadGeneratedByteCountForTests();
    static void SetThreadGeneratedByteCountForTests(uint64_t count);

private:
    flhelper::FLAutoSeededRandomPool m_pool;
    uint64_t m_count = 0;
};

}  // namespace flencrypt
