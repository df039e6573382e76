#include "Core/Helper/StreamData/StreamDataLZ4Compressor.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"

namespace flhelper {

StreamDataLZ4Compressor::StreamDataLZ4Compressor()
    : m_stream(LZ4_createStream()), m_ring(new char[kHistorySize + kRingSize]) {
    if (!m_stream) throw std::bad_alloc();
}

StreamDataLZ4Compressor::~StreamDataLZ4Compressor() = default;

void StreamDataLZ4Compressor::Push(const void* bytes, std::size_t length, bool flush) {
    if (bytes == nullptr) length = 0;
    std::lock_guard lock(m_mutex);
    const char* input = static_cast<const char*>(bytes);
    std::size_t left = length;
    while (left > 0) {
        const std::size_t piece = std::min({kRingSize - m_end, left, kMaxBlockInput - (m_end - m_start)});
        std::memcpy(Ring() + m_end, input, piece);
        m_end += piece;
        input += piece;
        left -= piece;
        if (m_end == kRingSize || m_end - m_start == kMaxBlockInput) CompressPendingLocked();
    }
    if (flush && m_end > m_start) CompressPendingLocked();
    AddPushed(length);
}

void StreamDataLZ4Compressor::CompressPendingLocked() {
    const int pending = static_cast<int>(m_end - m_start);
    const int bound = LZ4_compressBound(pending);
    if (GrowLocked(static_cast<std::size_t>(bound) + 2)) {
        std::uint8_t* const slot = WritePointerLocked();
        const int size = LZ4_compress_fast_continue(m_stream.get(), Ring() + m_start,
                                                    reinterpret_cast<char*>(slot + 2), pending, bound, 1);
        if (size > 0) {
            slot[0] = static_cast<std::uint8_t>(size & 0xFF);
            slot[1] = static_cast<std::uint8_t>((size >> 8) & 0xFF);
            CommitLocked(2 + static_cast<std::size_t>(size));
        } else {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"StreamDataLZ4CompressorImpl::Push(): error %1%") % size);
        }
    }
    if (m_end == kRingSize) {
        // The next input goes to the ring's start again: the last 64 KiB of history move right in front of
        // it. The window LZ4 refers to is the same, only at a new place.
        LZ4_saveDict(m_stream.get(), m_ring.get(), static_cast<int>(kHistorySize));
        m_start = 0;
        m_end = 0;
    } else {
        m_start = m_end;
    }
}

void StreamDataLZ4Compressor::ResetCompression() {
    std::lock_guard lock(m_mutex);
    WarnAndClearLocked(L"StreamDataBase::ResetCompression(): stream was not empty!");
    // A fresh state: the new stream refers to no earlier input.
    LZ4_initStream(m_stream.get(), sizeof(LZ4_stream_t));
    m_start = 0;
    m_end = 0;
}

int StreamDataLZ4Compressor::GetCompressionKind() const { return StreamDataCompression::LZ4; }

}  // namespace flhelper
