#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

class IRandomSource;

// A stored password hash: PBKDF2 with HMAC-SHA-512 over the password bytes, with its salt and iteration
// count. Stored as a serialised command of type 1: parameter 1 = hash, 2 = salt, 3 = iteration count (u32
// little-endian); no command class.
class PasswordHashPBKDF2 {
public:
    static constexpr uint32_t DefaultIterations = 10000;
    static constexpr uint32_t DefaultSaltLength = 16;
    static constexpr uint32_t DefaultHashLength = 64;
    static constexpr uint64_t MaxHashLength = 0xFFFFFFFFULL;
    // The largest iteration count FromBytes accepts: stored or received bytes must not make one check run
    // for hours (a count near 2^32 would).
    static constexpr uint32_t MaxIterations = 10000000;

    static constexpr uint8_t ParamHash = 1;
    static constexpr uint8_t ParamSalt = 2;
    static constexpr uint8_t ParamIterations = 3;
    static constexpr uint8_t CommandType = 1;

    // Empty hash and salt, 0 iterations (verifies nothing).
    PasswordHashPBKDF2() = default;
    PasswordHashPBKDF2(flstd::ByteArrayWrapper hash, flstd::ByteArrayWrapper salt, uint32_t iterations);

    // PBKDF2-HMAC-SHA-512 of the password bytes with exactly `iterations` rounds and `keyLength` output
    // bytes. Throws flencrypt::CryptoException "PasswordHashPBKDF2::HashPassword: invalid key size or number
    // of iterations" (code 8) for 0 iterations or a length outside 1 to 4,294,967,295.
    static PasswordHashPBKDF2 HashPassword(const std::string& password, const flstd::ByteArrayWrapper& salt,
                                           uint32_t iterations, uint64_t keyLength);
    // A 16-byte salt from the random source, 10,000 iterations, 64-byte hash.
    static PasswordHashPBKDF2 HashPasswordWithNewSalt(const std::string& password,
                                                      const IRandomSource& random);

    // Recomputes the hash of `password` with the stored salt, count and hash length and compares it with the
    // stored hash in constant time. False for a record without hash or iterations.
    bool Verify(const std::string& password) const;

    // The serialised command.
    flstd::ByteArrayWrapper ToBytes() const;
    // The record from ToBytes output. Empty when the bytes do not deserialise completely, when the iteration
    // count is absent, not 4 bytes, 0 or above MaxIterations, or when the hash is empty or 4 GiB or longer.
    static std::optional<PasswordHashPBKDF2> FromBytes(const flstd::ByteArrayWrapper& bytes);

    const flstd::ByteArrayWrapper& GetHash() const { return m_hash; }
    const flstd::ByteArrayWrapper& GetSalt() const { return m_salt; }
    uint32_t GetIterations() const { return m_iterations; }

private:
    flstd::ByteArrayWrapper m_hash;
    flstd::ByteArrayWrapper m_salt;
    uint32_t m_iterations = 0;
};

}  // namespace flencrypt
