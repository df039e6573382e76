#include "Core/Helper/Frame/BitScramble.h"

#include <cstdint>
#include <cstring>
#include <functional>

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

namespace {

// The loops below compute every output byte from two input bytes and carry nothing from one byte to the
// next, so the compiler turns them into vector code; frame payloads pass through them on every send and
// receive.

// destination[i] = source[i] >> 1 | source[i - 1] << 7 for i >= 1. The buffers must not overlap.
void ScrambleTail(const uint8_t* __restrict source, uint8_t* __restrict destination, uint64_t length) {
    for (uint64_t i = 1; i < length; ++i) {
        destination[i] = static_cast<uint8_t>((source[i] >> 1) | (source[i - 1] << 7));
    }
}

// data[i] = data[i] << 1 | data[i + 1] >> 7 for i + 1 < length, in place: the loop runs forward, so
// data[i + 1] still holds its original byte when position i is written.
void DescrambleHead(uint8_t* data, uint64_t length) {
    for (uint64_t i = 0; i + 1 < length; ++i) {
        data[i] = static_cast<uint8_t>((data[i] << 1) | (data[i + 1] >> 7));
    }
}

// As DescrambleHead, from `source` into a separate `destination`.
void DescrambleHeadInto(const uint8_t* __restrict source, uint8_t* __restrict destination, uint64_t length) {
    for (uint64_t i = 0; i + 1 < length; ++i) {
        destination[i] = static_cast<uint8_t>((source[i] << 1) | (source[i + 1] >> 7));
    }
}

bool Overlap(const uint8_t* a, const uint8_t* b, uint64_t length) {
    const std::less<const uint8_t*> before;
    return before(a, b + length) && before(b, a + length);
}

// Eight bytes at a time as one big-endian word, so that the bit order of the word is the bit order of
// the string.
inline uint64_t LoadBigEndian(const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    return __builtin_bswap64(word);
}

inline void StoreBigEndian(uint8_t* p, uint64_t word) {
    word = __builtin_bswap64(word);
    std::memcpy(p, &word, sizeof(word));
}

}  // namespace

void BitScrambleInto(const uint8_t* source, uint8_t* destination, uint64_t length,
                     uint8_t lastBitOfPrevious) {
    if (source == nullptr || destination == nullptr || length == 0) return;
    if (!Overlap(source, destination, length)) {
        destination[0] = static_cast<uint8_t>((source[0] >> 1) | ((lastBitOfPrevious & 1u) << 7));
        ScrambleTail(source, destination, length);
        return;
    }
    // In place: one forward pass in which each byte takes the lowest bit of the byte before it as its top
    // bit. Every position is read before it is written.
    uint64_t carry = lastBitOfPrevious & 1u;
    uint64_t i = 0;
    for (; i + 8 <= length; i += 8) {
        const uint64_t word = LoadBigEndian(source + i);
        StoreBigEndian(destination + i, (word >> 1) | (carry << 63));
        carry = word & 1u;
    }
    for (; i < length; ++i) {
        const uint8_t byte = source[i];
        destination[i] = static_cast<uint8_t>((byte >> 1) | (carry << 7));
        carry = byte & 1u;
    }
}

void BitScramble(uint8_t* sData, uint64_t length) {
    if (sData == nullptr || length == 0) return;
    BitScrambleInto(sData, sData, length, sData[length - 1]);
}

void BitDescramble(uint8_t* sData, uint64_t length) {
    if (length == 0) return;
    if (sData == nullptr) {
        FL_LOG(LogLevelCritical, L"flhelper::BitDescramble(): sData passed to be descrambled is NULL!");
        return;
    }
    // Each byte takes the top bit of the byte after it as its lowest bit; the last byte takes the top
    // bit of the original first byte.
    const uint8_t first = sData[0];
    DescrambleHead(sData, length);
    sData[length - 1] = static_cast<uint8_t>((sData[length - 1] << 1) | (first >> 7));
}

void BitDescrambleInto(const uint8_t* source, uint8_t* destination, uint64_t length) {
    if (source == nullptr || destination == nullptr || length == 0) return;
    if (Overlap(source, destination, length)) {
        std::memmove(destination, source, length);
        BitDescramble(destination, length);
        return;
    }
    DescrambleHeadInto(source, destination, length);
    destination[length - 1] = static_cast<uint8_t>((source[length - 1] << 1) | (source[0] >> 7));
}

}  // namespace flhelper
