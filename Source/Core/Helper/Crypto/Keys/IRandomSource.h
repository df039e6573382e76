#pragma once

#include <cryptopp/cryptlib.h>

#include <memory>

namespace flencrypt {

// Where an operation takes its randomness from. An operation asks for a generator, uses it for that one
// operation and drops it; the generator may be used on any thread.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;

    // A new generator owned by the caller.
    virtual std::unique_ptr<CryptoPP::RandomNumberGenerator> CreateGenerator() const = 0;
};

}  // namespace flencrypt
