#include "Core/Helper/StreamData/StreamDataLZ4Decompressor.h"

#include <cstring>
#include <new>

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

StreamDataLZ4Decompressor::StreamDataLZ4Decompressor()
    : m_decode(LZ4_createStreamDecode()), m_ring(new char[kHistorySize + kRingSize]) {
    if (!m_decode) throw std::bad_alloc();
}

StreamDataLZ4Decompressor::~StreamDataLZ4Decompressor() = default;

void StreamDataLZ4Decompressor::Push(const void* bytes, std::size_t length, bool /*flush*/) {
    if (bytes == nullptr) length = 0;
    std::lock_guard lock(m_mutex);
    AddPushed(length);
    if (length == 0 || m_broken.load(std::memory_order_relaxed)) return;
    const auto* input = static_cast<const std::uint8_t*>(bytes);
    if (m_heldBackOffset == m_heldBack.size()) {
        const std::size_t used = DecodeLocked(input, length);
        m_heldBack.clear();
        m_heldBackOffset = 0;
        if (!m_broken.load(std::memory_order_relaxed)) m_heldBack.assign(input + used, input + length);
    } else {
        if (m_heldBackOffset > 0 && m_heldBackOffset >= m_heldBack.size() / 2) {
            m_heldBack.erase(m_heldBack.begin(),
                             m_heldBack.begin() + static_cast<std::ptrdiff_t>(m_heldBackOffset));
            m_heldBackOffset = 0;
        }
        m_heldBack.insert(m_heldBack.end(), input, input + length);
        DecodeHeldBackLocked();
    }
    ReleaseHeldBackLocked();
    SetPendingLocked(m_atLimit);
}

void StreamDataLZ4Decompressor::DecodeHeldBackLocked() {
    const std::size_t used =
        DecodeLocked(m_heldBack.data() + m_heldBackOffset, m_heldBack.size() - m_heldBackOffset);
    if (m_broken.load(std::memory_order_relaxed)) {
        m_heldBack.clear();
        m_heldBackOffset = 0;
    } else {
        m_heldBackOffset += used;
    }
}

void StreamDataLZ4Decompressor::ReleaseHeldBackLocked() {
    if (m_heldBackOffset == m_heldBack.size()) {
        m_heldBack.clear();
        m_heldBackOffset = 0;
    }
    // Without blocks waiting for room, held-back bytes never exceed one block (2 + 65535 bytes); release
    // what a large slice left behind.
    if (m_heldBack.capacity() > 4 * (2 + 0xFFFF) && m_heldBack.size() - m_heldBackOffset < 2 + 0xFFFF) {
        m_heldBack.erase(m_heldBack.begin(),
                         m_heldBack.begin() + static_cast<std::ptrdiff_t>(m_heldBackOffset));
        m_heldBackOffset = 0;
        m_heldBack.shrink_to_fit();
    }
}

bool StreamDataLZ4Decompressor::RefillLocked() {
    if (m_broken.load(std::memory_order_relaxed) || !m_atLimit) {
        m_atLimit = false;
        SetPendingLocked(false);
        return false;
    }
    if (RoomLocked() == 0) return false;
    const std::size_t before = m_heldBackOffset;
    DecodeHeldBackLocked();
    const bool progress = m_heldBackOffset != before || m_broken.load(std::memory_order_relaxed);
    ReleaseHeldBackLocked();
    SetPendingLocked(m_atLimit);
    return progress;
}

void StreamDataLZ4Decompressor::SetOutputLimit(std::size_t limit) { ApplyOutputLimit(limit); }

std::size_t StreamDataLZ4Decompressor::DecodeLocked(const std::uint8_t* data, std::size_t size) {
    m_atLimit = false;
    std::size_t pos = 0;
    while (size - pos >= 2) {
        const std::size_t blockSize =
            static_cast<std::size_t>(data[pos]) | static_cast<std::size_t>(data[pos + 1]) << 8;
        if (size - pos - 2 < blockSize) break;
        if (RoomLocked() == 0) {
            m_atLimit = true;
            break;
        }
        const int decoded = LZ4_decompress_safe_continue(
            m_decode.get(), reinterpret_cast<const char*>(data + pos + 2), Ring() + m_writeOffset,
            static_cast<int>(blockSize), static_cast<int>(kRingSize - m_writeOffset));
        pos += 2 + blockSize;
        if (decoded < 0) {
            FL_LOG_FORMAT(LogLevelError, boost::wformat(L"DecompressLZ4 error %1%") % decoded);
            m_broken.store(true, std::memory_order_relaxed);
            return size;
        }
        const auto count = static_cast<std::size_t>(decoded);
        if (count > 0) {
            if (!GrowLocked(count)) {
                // The history is fine, but the bytes are lost: the stream cannot go on either.
                m_broken.store(true, std::memory_order_relaxed);
                return size;
            }
            std::memcpy(WritePointerLocked(), Ring() + m_writeOffset, count);
            CommitLocked(count);
        }
        m_writeOffset += count;
        if (m_writeOffset == kRingSize) {
            // The sender's next block starts a new ring turn; its matches reach back at most 64 KiB.
            std::memcpy(m_ring.get(), Ring() + kRingSize - kHistorySize, kHistorySize);
            LZ4_setStreamDecode(m_decode.get(), m_ring.get(), static_cast<int>(kHistorySize));
            m_writeOffset = 0;
        }
    }
    return pos;
}

void StreamDataLZ4Decompressor::ResetCompression() {
    std::lock_guard lock(m_mutex);
    WarnAndClearLocked(L"StreamDataBase::ResetCompression(): stream was not empty!");
    LZ4_setStreamDecode(m_decode.get(), nullptr, 0);
    m_writeOffset = 0;
    m_heldBack.clear();
    m_heldBackOffset = 0;
    m_atLimit = false;
    SetPendingLocked(false);
    m_broken.store(false, std::memory_order_relaxed);
}

bool StreamDataLZ4Decompressor::IsBroken() const { return m_broken.load(std::memory_order_relaxed); }

}  // namespace flhelper
