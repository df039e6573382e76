#pragma once

#include <lz4.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Core/Helper/StreamData/StreamDataBase.h"

namespace flhelper {

// LZ4 stream compressor (kind 10). Output: blocks of a u16 little-endian compressed size and that many
// bytes of one LZ4 block; each block holds at most 0xFE00 input bytes and may refer to the previous
// 128 KiB of input, kept in a ring.
class StreamDataLZ4Compressor : public StreamDataBase {
public:
    static constexpr std::size_t kRingSize = 0x20000;
    static constexpr std::size_t kMaxBlockInput = 0xFE00;

    StreamDataLZ4Compressor();
    ~StreamDataLZ4Compressor() override;

    void Push(const void* bytes, std::size_t length, bool flush) override;
    // The base's warning and clear, then a new LZ4 stream.
    void ResetCompression() override;
    int GetCompressionKind() const override;

private:
    void CompressPendingLocked();

    struct StreamDeleter {
        void operator()(LZ4_stream_t* stream) const { LZ4_freeStream(stream); }
    };
    std::unique_ptr<LZ4_stream_t, StreamDeleter> m_stream;
    std::unique_ptr<char[]> m_ring;
    // Pending input is ring[m_start, m_end).
    std::size_t m_start = 0;
    std::size_t m_end = 0;
};

}  // namespace flhelper
