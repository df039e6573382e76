#pragma once

#include <lz4.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Core/Helper/StreamData/StreamDataBase.h"

namespace flhelper {

// LZ4 stream compressor (kind 10). Output: blocks of a u16 little-endian compressed size and that many
// bytes of one LZ4 block; each block holds at most 0xFE00 input bytes, never crosses a 128 KiB ring turn
// of the stream and may refer to the previous 64 KiB of input, kept in a ring.
class StreamDataLZ4Compressor : public StreamDataBase {
public:
    static constexpr std::size_t kRingSize = 0x20000;
    static constexpr std::size_t kMaxBlockInput = 0xFE00;
    // In front of the ring: the last 64 KiB of the previous ring turn are saved there when the ring wraps,
    // so that the history stays contiguous with the new input (LZ4 compresses a contiguous history faster
    // than a detached one).
    static constexpr std::size_t kHistorySize = 0x10000;

    StreamDataLZ4Compressor();
    ~StreamDataLZ4Compressor() override;

    void Push(const void* bytes, std::size_t length, bool flush) override;
    // The base's warning and clear, then a new LZ4 stream.
    void ResetCompression() override;
    int GetCompressionKind() const override;

private:
    void CompressPendingLocked();
    char* Ring() { return m_ring.get() + kHistorySize; }

    struct StreamDeleter {
        void operator()(LZ4_stream_t* stream) const { LZ4_freeStream(stream); }
    };
    std::unique_ptr<LZ4_stream_t, StreamDeleter> m_stream;
    // kHistorySize bytes of saved history, then the ring of kRingSize bytes.
    std::unique_ptr<char[]> m_ring;
    // Pending input is ring[m_start, m_end), offsets into the ring behind the history.
    std::size_t m_start = 0;
    std::size_t m_end = 0;
};

}  // namespace flhelper
