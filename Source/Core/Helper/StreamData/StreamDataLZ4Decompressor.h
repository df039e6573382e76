#pragma once

#include <lz4.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/StreamData/StreamDataBase.h"

namespace flhelper {

// LZ4 stream decompressor for the blocks of StreamDataLZ4Compressor. Input may arrive in any slices; the
// bytes of an incomplete block are held back for the next Push. Decoded bytes land in a 128 KiB history
// ring that mirrors the compressor's, and are copied to the buffer.
//
// A block that does not decode leaves the ring out of step with the sender, so every later block would
// decode to wrong bytes: the object then logs once, reports IsBroken and drops all input until
// ResetCompression.
//
// With an output limit, whole blocks are decoded only while fewer bytes than the limit are buffered; the
// blocks behind wait with the held-back bytes.
class StreamDataLZ4Decompressor : public StreamDataBase {
public:
    static constexpr std::size_t kRingSize = 0x20000;
    // In front of the ring: the last 64 KiB of a ring turn are copied there when the ring wraps, so that the
    // history stays contiguous with the next block (LZ4 decodes against a contiguous history faster).
    static constexpr std::size_t kHistorySize = 0x10000;

    StreamDataLZ4Decompressor();
    ~StreamDataLZ4Decompressor() override;

    void Push(const void* bytes, std::size_t length, bool flush) override;
    // The base's warning and clear, then a new decode state, write offset 0, nothing held back and no longer
    // broken.
    void ResetCompression() override;
    bool IsBroken() const override;
    void SetOutputLimit(std::size_t limit) override;

protected:
    bool RefillLocked() override;

private:
    // Decodes whole blocks from data while there is room under the output limit; returns the number of
    // bytes consumed (the rest is an incomplete block, blocks waiting for room, or everything after a
    // failure). Sets m_atLimit when a whole block waits for room.
    std::size_t DecodeLocked(const std::uint8_t* data, std::size_t size);
    // Decodes from the held-back bytes and drops what was consumed.
    void DecodeHeldBackLocked();
    void ReleaseHeldBackLocked();
    char* Ring() { return m_ring.get() + kHistorySize; }

    struct DecodeDeleter {
        void operator()(LZ4_streamDecode_t* stream) const { LZ4_freeStreamDecode(stream); }
    };
    std::unique_ptr<LZ4_streamDecode_t, DecodeDeleter> m_decode;
    // kHistorySize bytes of saved history, then the ring of kRingSize bytes.
    std::unique_ptr<char[]> m_ring;
    // Offset into the ring behind the history.
    std::size_t m_writeOffset = 0;
    // Input not decoded yet: m_heldBack from m_heldBackOffset on.
    std::vector<std::uint8_t> m_heldBack;
    std::size_t m_heldBackOffset = 0;
    bool m_atLimit = false;
    std::atomic<bool> m_broken{false};
};

}  // namespace flhelper
