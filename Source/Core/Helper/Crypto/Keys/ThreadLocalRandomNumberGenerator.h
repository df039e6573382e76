#pragma once

#include <cryptopp/cryptlib.h>

#include <cstddef>
#include <string>

namespace flencrypt {

// A small forwarding generator without state: every request goes to the pool of the thread that makes it
// (ReseedingRandomNumberGenerator::GetThreadInstance), so one object may be used on any thread.
class ThreadLocalRandomNumberGenerator : public CryptoPP::RandomNumberGenerator {
public:
    ThreadLocalRandomNumberGenerator() = default;
    ~ThreadLocalRandomNumberGenerator() override = default;

    // Throws CryptoException (EntropyError) when the calling thread's pool cannot be seeded.
    void GenerateBlock(CryptoPP::byte* output, size_t size) override;

    std::string AlgorithmName() const override { return "ThreadLocalRandomNumberGenerator"; }
};

}  // namespace flencrypt
