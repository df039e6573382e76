#pragma once

#include <cryptopp/cryptlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// The default random source: its generators draw from the calling thread's self-reseeding pool
// (ThreadLocalRandomNumberGenerator). Stateless; create one on the stack wherever it is needed.
class RandomSource : public IRandomSource {
public:
    RandomSource() = default;
    ~RandomSource() override = default;

    // A new ThreadLocalRandomNumberGenerator.
    std::unique_ptr<CryptoPP::RandomNumberGenerator> CreateGenerator() const override;

    // `length` random bytes from a fresh default source (the empty value for 0). The two are the same;
    // callers name the one that says what the bytes are for. Throws CryptoException (EntropyError) when the
    // thread's pool cannot be seeded.
    static flstd::ByteArrayWrapper GenerateBytes(uint64_t length);
    static flstd::ByteArrayWrapper GenerateNonce(uint64_t length);
    // Fills `length` bytes at `buffer` from a fresh default source.
    static void FillBytes(uint8_t* buffer, size_t length);
};

}  // namespace flencrypt
