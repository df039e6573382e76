#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// A message digest that is taken once. Input given after the digest has been taken is ignored, so every
// later Final returns the same bytes. One thread at a time uses an object.
class ICryptoHash {
public:
    virtual ~ICryptoHash() = default;

    // Feeds the bytes of the text (no terminator).
    virtual void UpdateString(const std::string& text) = 0;
    // Feeds the bytes of the pair (nothing for a pair without buffer).
    virtual void UpdateByteArray(const flstd::ByteArrayTuple& bytes) = 0;
    // Feeds the bytes of the array.
    virtual void UpdateBuffer(const flstd::ByteArrayWrapper& bytes) = 0;
    // Feeds `length` bytes at `data`; ignored once the digest has been taken.
    virtual void Update(const uint8_t* data, uint64_t length) = 0;
    // The digest as Final returns it, handed out as a pair sharing that copy's buffer.
    virtual flstd::ByteArrayTuple FinalShared() = 0;
    // The digest: computed on the first call, a fresh copy on each call.
    virtual flstd::ByteArrayWrapper Final() = 0;
    // Pair form of Verify.
    virtual bool VerifyBytes(const flstd::ByteArrayTuple& expected) = 0;
    // True when Final equals `expected` (same length, same bytes; compared in constant time).
    virtual bool Verify(const flstd::ByteArrayWrapper& expected) = 0;
};

}  // namespace flencrypt
