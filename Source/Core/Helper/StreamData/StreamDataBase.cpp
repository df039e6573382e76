#include "Core/Helper/StreamData/StreamDataBase.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "Core/Helper/Logging/Logging.h"

namespace flhelper {

StreamDataBase::StreamDataBase()
    : m_buffer(new std::uint8_t[kInitialCapacity]),
      m_capacity(kInitialCapacity),
      m_peakCapacity(kInitialCapacity) {}

StreamDataBase::~StreamDataBase() = default;

bool StreamDataBase::GrowLocked(std::size_t n) {
    const std::size_t buffered = m_buffered.load(std::memory_order_relaxed);
    if (m_capacity >= m_readOffset + buffered && m_capacity - m_readOffset - buffered >= n) return true;
    if (m_capacity >= buffered && m_capacity - buffered >= n) {
        if (buffered > 0) std::memmove(m_buffer.get(), m_buffer.get() + m_readOffset, buffered);
        m_readOffset = 0;
        return true;
    }
    // (buffered + n) * 3/2 without overflowing.
    const std::size_t limit = std::numeric_limits<std::size_t>::max() / 3 * 2;
    if (n > limit - buffered) {
        FL_LOG(LogLevelError, L"StreamDataBase::Grow(): size too large");
        return false;
    }
    const std::size_t needed = buffered + n;
    const std::size_t newCapacity = needed + needed / 2;
    std::unique_ptr<std::uint8_t[]> newBuffer(new (std::nothrow) std::uint8_t[newCapacity]);
    if (!newBuffer) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"StreamDataBase::Grow(): out of memory for %1% bytes") % newCapacity);
        return false;
    }
    if (buffered > 0) std::memcpy(newBuffer.get(), m_buffer.get() + m_readOffset, buffered);
    m_buffer = std::move(newBuffer);
    m_capacity = newCapacity;
    m_peakCapacity = std::max(m_peakCapacity, newCapacity);
    m_readOffset = 0;
    return true;
}

bool StreamDataBase::EnsureBufferedLocked(std::size_t length) {
    if (length > m_buffered.load(std::memory_order_relaxed) && IsPendingLocked()) RefillLocked();
    return length <= m_buffered.load(std::memory_order_relaxed);
}

void StreamDataBase::RefillAfterTakeLocked() {
    if (IsPendingLocked() && RoomLocked() >= std::min(kRefillStep, m_outputLimit)) RefillLocked();
}

void StreamDataBase::ApplyOutputLimit(std::size_t limit) {
    std::lock_guard lock(m_mutex);
    m_outputLimit = std::max<std::size_t>(limit, 1);
    if (IsPendingLocked()) RefillLocked();
}

void StreamDataBase::CommitLocked(std::size_t n) {
    m_buffered.fetch_add(n, std::memory_order_relaxed);
    m_totalStored.fetch_add(n, std::memory_order_relaxed);
}

void StreamDataBase::ClearLocked() {
    m_buffered.store(0, std::memory_order_relaxed);
    m_readOffset = 0;
}

void StreamDataBase::WarnAndClearLocked(const wchar_t* warning) {
    if (m_buffered.load(std::memory_order_relaxed) == 0 && !IsPendingLocked()) return;
    FL_LOG(LogLevelWarning, warning);
    ClearLocked();
}

void StreamDataBase::Push(const void* bytes, std::size_t length, bool /*flush*/) {
    if (bytes == nullptr || length == 0) return;
    std::lock_guard lock(m_mutex);
    if (!GrowLocked(length)) return;
    std::memcpy(WritePointerLocked(), bytes, length);
    AddPushed(length);
    CommitLocked(length);
}

void StreamDataBase::Flush() { Push(nullptr, 0, true); }

bool StreamDataBase::Pop(void* destination, std::size_t length) {
    std::lock_guard lock(m_mutex);
    if (!EnsureBufferedLocked(length)) return false;
    if (length == 0) return true;
    const std::size_t buffered = m_buffered.load(std::memory_order_relaxed);
    std::memcpy(destination, m_buffer.get() + m_readOffset, length);
    m_readOffset += length;
    m_buffered.store(buffered - length, std::memory_order_relaxed);
    if (buffered == length) m_readOffset = 0;
    m_totalPopped.fetch_add(length, std::memory_order_relaxed);
    RefillAfterTakeLocked();
    return true;
}

bool StreamDataBase::Skip(std::size_t length) {
    std::lock_guard lock(m_mutex);
    if (length == 0 || !EnsureBufferedLocked(length)) return false;
    const std::size_t buffered = m_buffered.load(std::memory_order_relaxed);
    m_readOffset += length;
    m_buffered.store(buffered - length, std::memory_order_relaxed);
    if (buffered == length) m_readOffset = 0;
    m_totalPopped.fetch_add(length, std::memory_order_relaxed);
    RefillAfterTakeLocked();
    return true;
}

bool StreamDataBase::Peek(void* destination, std::size_t length) {
    std::lock_guard lock(m_mutex);
    if (!EnsureBufferedLocked(length)) return false;
    if (length > 0) std::memcpy(destination, m_buffer.get() + m_readOffset, length);
    return true;
}

std::size_t StreamDataBase::GetSize() const { return m_buffered.load(std::memory_order_relaxed); }

bool StreamDataBase::IsEmpty() const { return GetSize() == 0; }

void StreamDataBase::Clear() {
    std::lock_guard lock(m_mutex);
    ClearLocked();
    // The output of the pending input belongs to what is dropped; inflating it (into the emptied buffer,
    // limit by limit) keeps the decompressor's history in step with the sender.
    while (IsPendingLocked() && RefillLocked()) ClearLocked();
}

std::uint64_t StreamDataBase::GetTotalPushed() const { return m_totalPushed.load(std::memory_order_relaxed); }

std::uint64_t StreamDataBase::GetTotalStored() const { return m_totalStored.load(std::memory_order_relaxed); }

std::uint64_t StreamDataBase::GetTotalPopped() const { return m_totalPopped.load(std::memory_order_relaxed); }

void StreamDataBase::ResetCompression() {
    std::lock_guard lock(m_mutex);
    WarnAndClearLocked(L"StreamDataBase::ResetCompression(): stream was not empty!");
}

bool StreamDataBase::IsCompressionChangePending() const { return false; }

void StreamDataBase::SetCompressionKind(int /*kind*/) {}

int StreamDataBase::GetCompressionKind() const { return 1; }

std::size_t StreamDataBase::GetOutputLimit() const {
    std::lock_guard lock(m_mutex);
    return m_outputLimit;
}

bool StreamDataBase::HasPendingInput() const { return m_pending.load(std::memory_order_relaxed); }

std::size_t StreamDataBase::GetCapacityForTests() const {
    std::lock_guard lock(m_mutex);
    return m_capacity;
}

std::size_t StreamDataBase::GetPeakCapacityForTests() const {
    std::lock_guard lock(m_mutex);
    return m_peakCapacity;
}

}  // namespace flhelper
