#pragma once

#include <cryptopp/randpool.h>

namespace flhelper {

// A Crypto++ random pool that seeds itself from the operating system's generator (GenerateOsRandomBlock)
// when it is made and whenever Reseed is called. Seeding never fails silently: when the system's generator
// fails, flencrypt::CryptoException with code EntropyError (15) is thrown, so no pool ever hands out
// numbers from a state the system did not seed. Not thread-safe: one pool per thread or per use.
class FLAutoSeededRandomPool : public CryptoPP::RandomPool {
public:
    static constexpr unsigned kDefaultSeedSize = 32;

    // An empty pool, then Reseed(blocking, seedSize).
    explicit FLAutoSeededRandomPool(bool blocking = false, unsigned seedSize = kDefaultSeedSize);
    // The pool's key and seed buffers are wiped (they are secure blocks that zero themselves).
    ~FLAutoSeededRandomPool() override;

    // Adds `seedSize` bytes of the system's generator (the blocking one when asked) to the pool. Throws
    // flencrypt::CryptoException: EntropyError when the generator fails (the pool keeps its previous
    // state), InvalidSize for a seed size of 0.
    void Reseed(bool blocking = false, unsigned seedSize = kDefaultSeedSize);
};

}  // namespace flhelper
