#pragma once

// A random source whose bytes depend only on a seed, so that a fuzz input always takes the same path (IVs,
// salts and nonces of a round trip come out the same on every run). Never for anything but fuzzing.

#include <cryptopp/cryptlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Core/Helper/Crypto/Keys/IRandomSource.h"

namespace flfuzz {

class CountingGenerator : public CryptoPP::RandomNumberGenerator {
public:
    explicit CountingGenerator(uint64_t seed) : m_state(seed) {}
    void GenerateBlock(CryptoPP::byte* output, size_t size) override {
        for (size_t i = 0; i < size; ++i) {
            m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
            output[i] = static_cast<CryptoPP::byte>(m_state >> 56);
        }
    }

private:
    uint64_t m_state;
};

class DeterministicRandom : public flencrypt::IRandomSource {
public:
    explicit DeterministicRandom(uint64_t seed = 1) : m_seed(seed) {}
    std::unique_ptr<CryptoPP::RandomNumberGenerator> CreateGenerator() const override {
        return std::make_unique<CountingGenerator>(m_seed + m_created++);
    }

private:
    uint64_t m_seed;
    mutable uint64_t m_created = 0;
};

}  // namespace flfuzz
