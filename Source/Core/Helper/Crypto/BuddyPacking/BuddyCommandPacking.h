#pragma once

#include <cstdint>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/BuddyPacking/BuddyPieceHeader.h"
#include "Core/Helper/Frame/CCommand.h"
#include "Core/Helper/Frame/CommandTypes.h"

namespace flhelper {

class CEncryption;

// Packing of commands for a partner (buddy commands) into CMD_BUDDY (46) or CMD_BUDDY_ENCRYPTED (49)
// frames. LEGACY PROTOCOL ONLY: the encrypted forms are RSA for the partner with the legacy 1024-bit keys,
// or AES-128-CBC session chunks with an all-zero IV whose only check is an unkeyed CRC-32. Peers still speak
// them; never use this packing for new data. Both functions allocate only local buffers and are
// re-entrant; frames are appended to `frames` only when the whole command was packed.

// The most command bytes one plain frame carries behind the 24-byte piece header (24 + 32744 = 32768,
// the frame limit), and one RSA-encrypted frame (whole 128-byte blocks).
inline constexpr uint32_t kBuddyPieceSize = 32744;
inline constexpr uint32_t kBuddyRsaPieceSize = 32640;
// The most plain bytes of one session-key chunk.
inline constexpr uint32_t kBuddyChunkSize = 0x7C00;
// The session key of the chunks.
inline constexpr uint32_t kBuddySessionKeySize = 16;
// Parameter of a type-4 command that carries the session key to the partner.
inline constexpr uint8_t kBuddySessionKeyParam = 43;

// Packs `command` for the partner. `sessionKey` is 16 bytes or null; `rsaEncryptor` holds the partner's
// public key or is null. Parameter 249 of the command chooses the form:
//   - session key given and 249 neither 0 nor 3: session-key chunks (CreateEncryptedChunkCommands) of frame
//     type 49 when `frameType` is 46, else `frameType`;
//   - otherwise, when an encryptor is given and 249 is 1 or 3: RSA-encrypted for the partner, in pieces of
//     32640 bytes, frame type 49 when `frameType` is 46;
//   - otherwise plain, in pieces of 32744 bytes, frame type `frameType`.
// A command of type 4 carries the session key in parameter 43 only when it leaves encrypted; the caller's
// command itself is not changed. Each frame's payload is the piece header followed by its piece; a single
// frame has fragment bits 3, else the first has 1, the last 2 and those between 0; priority 136.
// Returns false, appending nothing, when RSA encryption was asked for and failed (logged at 300): the
// command is then not sent rather than sent in the clear. Throws what BCommand::Serialize throws.
bool CreateBuddyCommands(std::vector<CCommand>& frames, const BCommand& command,
                         const BuddyPieceHeader& header, const CEncryption* rsaEncryptor,
                         const uint8_t* sessionKey, uint16_t frameType = CMD_BUDDY);

// Cuts `length` bytes into chunks of at most 0x7C00 bytes; each is padded with zero bytes to a multiple of
// 16 and becomes one frame of `frameType` (priority 136, fragment bits 3) whose payload is the piece
// header (when given), the u32 little-endian CRC-32 (ComputeCrc32) of the padded plain chunk, and the
// padded chunk encrypted with CEncryption::EncryptSessionChunk under the 16-byte `sessionKey`.
// Returns false, appending nothing, for a null key or null bytes (logged at 300); no bytes give no frames.
bool CreateEncryptedChunkCommands(std::vector<CCommand>& frames, const uint8_t* bytes, uint64_t length,
                                  const uint8_t* sessionKey, const BuddyPieceHeader* header,
                                  uint16_t frameType);

}  // namespace flhelper
