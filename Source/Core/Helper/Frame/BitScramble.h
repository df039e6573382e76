#pragma once

#include <cstdint>

namespace flhelper {

// Payload scrambling of command frames. The payload is read as one bit string (most significant bit of
// the first byte first) and rotated by one bit: right when sending, left when receiving. It keeps
// payloads from appearing verbatim on the wire; it uses no key and protects nothing, so it must not be
// used for anything but the frame payloads that peers expect in this form.
//
// Both work in place; a length of 0 or a null buffer changes nothing.

// Rotates the bit string right by one bit (the sender's side).
void BitScramble(uint8_t* sData, uint64_t length);

// Rotates the bit string left by one bit, undoing BitScramble (the receiver's side). A null buffer with a
// non-zero length is logged as a critical error.
void BitDescramble(uint8_t* sData, uint64_t length);

// Writes the scrambled form of `length` bytes of `source` to `destination` (which may be the same buffer),
// as if BitScramble ran on a copy. `lastBitOfPrevious` is the lowest bit of the byte that precedes
// `source` in the whole bit string; for a whole payload that is the lowest bit of its last byte. Lets a
// writer scramble a payload piecewise into its output without touching the original.
void BitScrambleInto(const uint8_t* source, uint8_t* destination, uint64_t length, uint8_t lastBitOfPrevious);

// Writes the descrambled form of a whole payload of `length` bytes at `source` to `destination`, as if
// BitDescramble ran on a copy (overlapping buffers are copied first). Lets a reader descramble while it
// copies a received payload out of its buffer, in one pass.
void BitDescrambleInto(const uint8_t* source, uint8_t* destination, uint64_t length);

}  // namespace flhelper
