#pragma once

#include <cstdint>

namespace flhelper {

// The standard CRC-32 of IEEE 802.3 and zlib (CRC-32/ISO-HDLC) of the bytes. It is the check value of
// the encrypted buddy chunks and of the legacy command decryption; it detects damage, not tampering.
// A null buffer or a length of 0 gives 0.
uint32_t ComputeCrc32(const uint8_t* bytes, uint64_t length);

// The CRC-32C (Castagnoli, reflected polynomial 0x82F63B78) of the bytes. A null buffer or a length of 0
// gives 0.
uint32_t ComputeCrc32Variant(const uint8_t* bytes, uint64_t length);

}  // namespace flhelper
