#pragma once

#include <cstdint>

namespace flhelper {

// A uniform integer in [min, max] for secrets and anything an attacker must not predict (passwords, salts,
// identifiers). Drawn from the calling thread's FLAutoSeededRandomPool (32-byte seed on first use); every
// 1,000,001st draw of a thread reseeds the pool with 32 new bytes first. Throws flencrypt::CryptoException
// (EntropyError) when the system's generator fails to seed, std::invalid_argument when min > max.
uint32_t GetSecureRandomNumber(uint32_t min, uint32_t max);

// A uniform integer in [min, max] from the calling thread's Mersenne Twister (mt19937), seeded from
// /dev/urandom on first use and again after every 1,000,000 draws. Its output can be predicted from a few
// hundred earlier outputs: use it ONLY for choices that need no secrecy (which master server to try first,
// spreading retries). Nothing secret (keys, IVs, salts, passwords, tokens, identifiers a peer must not
// guess) may ever be drawn from it: use GetSecureRandomNumber. min == max gives min without a draw; min > max
// throws std::invalid_argument.
uint32_t GetRandomNumber(uint32_t min, uint32_t max);

// Tests only: sets the calling thread's count of secure draws (creating the thread's pool first), so the
// reseed after 1,000,000 draws can be reached without making them.
void SetSecureRandomDrawCountForTests(uint64_t count);

}  // namespace flhelper
