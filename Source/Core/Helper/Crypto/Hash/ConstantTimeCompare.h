#pragma once

#include <cstdint>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// Compares secret values (digests, MACs, password hashes): different lengths are unequal at once; equal
// lengths are compared in time that does not depend on where the bytes differ, so an attacker cannot find a
// value byte by byte. Two empty values are equal.
bool ConstantTimeEquals(const uint8_t* a, uint64_t aLength, const uint8_t* b, uint64_t bLength);
bool ConstantTimeEquals(const flstd::ByteArrayWrapper& a, const flstd::ByteArrayWrapper& b);
bool ConstantTimeEquals(const flstd::ByteArrayWrapper& a, const flstd::ByteArrayTuple& b);

}  // namespace flencrypt
