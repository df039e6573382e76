#pragma once

#include <cryptopp/cryptlib.h>

#include <memory>

#include "Core/Helper/Crypto/Keys/IRandomSource.h"

namespace flencrypt {

// A random source whose every generator is a freshly seeded flhelper::FLAutoSeededRandomPool (32-byte seed
// from the system, non-blocking). It is what operations that make their own pool for one use take by
// default; making the generator throws CryptoException (EntropyError) when the system cannot seed it.
class AutoSeededPoolRandomSource : public IRandomSource {
public:
    AutoSeededPoolRandomSource() = default;
    ~AutoSeededPoolRandomSource() override = default;

    std::unique_ptr<CryptoPP::RandomNumberGenerator> CreateGenerator() const override;
};

}  // namespace flencrypt
