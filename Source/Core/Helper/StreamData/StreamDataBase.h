#pragma once

#include <atomic>
#include <boost/core/noncopyable.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "Core/Helper/StreamData/IStreamData.h"

namespace flhelper {

// The plain byte FIFO (compression kind 1) and the buffer every compressor and decompressor writes into.
class StreamDataBase : public IStreamData, private boost::noncopyable {
public:
    static constexpr std::size_t kInitialCapacity = 32768;

    StreamDataBase();
    ~StreamDataBase() override;

    void Push(const void* bytes, std::size_t length, bool flush) override;
    void Flush() override;
    bool Pop(void* destination, std::size_t length) override;
    bool Skip(std::size_t length) override;
    bool Peek(void* destination, std::size_t length) override;
    std::size_t GetSize() const override;
    bool IsEmpty() const override;
    void Clear() override;
    std::uint64_t GetTotalPushed() const override;
    std::uint64_t GetTotalStored() const override;
    std::uint64_t GetTotalPopped() const override;
    void ResetCompression() override;
    bool IsCompressionChangePending() const override;
    void SetCompressionKind(int kind) override;
    int GetCompressionKind() const override;

protected:
    // The helpers below expect m_mutex to be held by the caller.

    // Makes room for n more bytes after the buffered ones: compacts in place when that is enough, otherwise
    // reallocates to (buffered + n) * 3/2. False (nothing changed, logged) when that size cannot be had.
    bool GrowLocked(std::size_t n);
    // Free space after the buffered bytes and where it starts.
    std::uint8_t* WritePointerLocked() { return m_buffer.get() + m_readOffset + m_buffered.load(); }
    std::size_t WriteSpaceLocked() const { return m_capacity - m_readOffset - m_buffered.load(); }
    // Counts n bytes just written at WritePointerLocked() as buffered and stored.
    void CommitLocked(std::size_t n);
    void AddPushed(std::size_t n) { m_totalPushed.fetch_add(n, std::memory_order_relaxed); }
    void ClearLocked();
    // Logs the base's warning and clears when bytes are buffered.
    void WarnAndClearLocked(const wchar_t* warning);

    mutable std::mutex m_mutex;

private:
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_readOffset = 0;
    // Written under the lock, read without it by GetSize/IsEmpty.
    std::atomic<std::size_t> m_buffered{0};
    std::atomic<std::uint64_t> m_totalPushed{0};
    std::atomic<std::uint64_t> m_totalStored{0};
    std::atomic<std::uint64_t> m_totalPopped{0};
};

}  // namespace flhelper
