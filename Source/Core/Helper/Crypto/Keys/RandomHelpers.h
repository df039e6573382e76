#pragma once

#include <cryptopp/cryptlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/Crypto/Keys/AutoSeededPoolRandomSource.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// `length` random bytes from the generator (the empty value for 0).
flstd::ByteArrayWrapper GenerateRandomBytes(CryptoPP::RandomNumberGenerator& generator, uint64_t length);

// Fills `length` bytes at `buffer` from the generator.
void GenerateRandomBlock(CryptoPP::RandomNumberGenerator& generator, uint8_t* buffer, size_t length);

// A number drawn uniformly from [0, maximum] (maximum 0 always gives 0).
uint64_t GenerateRandomNumberUpTo(CryptoPP::RandomNumberGenerator& generator, uint64_t maximum);

// The 62 characters of random texts: digits, then upper-case, then lower-case letters.
const std::wstring& GetBase62Alphabet();

// `length` characters; each is the alphabet entry at GenerateWord32(0, 61) of one generator of the source
// (by default a freshly seeded pool). Length 0 asks the source for nothing. Throws CryptoException
// (EntropyError) when the pool cannot be seeded.
std::wstring GenerateRandomBase62String(size_t length,
                                        const IRandomSource& source = AutoSeededPoolRandomSource());

}  // namespace flencrypt
