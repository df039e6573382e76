#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Password-based key derivation of the legacy protocols (meeting passwords, router authentication).
// LEGACY PROTOCOL ONLY: PBKDF2-HMAC-SHA1 with 1000 iterations and a salt made from a 32-bit seed is weak;
// peers derive the same keys, so it stays.
namespace flhelper {

// The iteration count used by the seeded forms and by DeriveKeyWithSalt for an iteration count of 0.
constexpr uint32_t kLegacyKdfIterations = 1000;
// The key length used when the requested length is 0.
constexpr uint32_t kLegacyKdfDefaultKeyLength = 32;

// Each writes a new shared buffer of `length` bytes into `key`; a requested length of 0 becomes 32 and is
// written back. True on success (the library does not fail for these inputs; false only when it throws,
// logged at 300, with key and length unchanged).

// PBKDF2-HMAC-SHA1 over the UTF-16LE encoding of the password (no terminator), salt = SHA-1 of the seed's
// four bytes (little-endian), 1000 iterations.
bool DeriveKeyFromPassword(const std::wstring& password, int32_t saltSeed, std::shared_ptr<uint8_t[]>& key,
                           uint32_t& length);
// The same with the password given as bytes.
bool DeriveKeyFromBytes(const uint8_t* password, uint32_t passwordLength, int32_t saltSeed,
                        std::shared_ptr<uint8_t[]>& key, uint32_t& length);
// PBKDF2-HMAC-SHA1 with the salt used unchanged; an iteration count of 0 means 1000.
bool DeriveKeyWithSalt(const uint8_t* password, uint32_t passwordLength, const uint8_t* salt,
                       uint32_t saltLength, std::shared_ptr<uint8_t[]>& key, uint32_t& length,
                       uint32_t iterations);

}  // namespace flhelper
