#include "Core/Helper/Frame/BitScramble.h"

#include <cstring>

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

namespace {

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
    // One forward pass: each byte takes the lowest bit of the byte before it as its top bit. Every
    // position is read before it is written, so source and destination may be the same buffer.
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
    uint64_t i = 0;
    for (; i + 9 <= length; i += 8) {
        const uint64_t word = LoadBigEndian(sData + i);
        StoreBigEndian(sData + i, (word << 1) | (sData[i + 8] >> 7));
    }
    for (; i + 1 < length; ++i) {
        sData[i] = static_cast<uint8_t>((sData[i] << 1) | (sData[i + 1] >> 7));
    }
    sData[length - 1] = static_cast<uint8_t>((sData[length - 1] << 1) | (first >> 7));
}

}  // namespace flhelper
