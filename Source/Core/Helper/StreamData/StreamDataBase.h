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
// It also keeps the output limit of the decompressors: Pop, Skip and Peek ask a decompressor with pending
// input to inflate more (RefillLocked) as room frees, and Clear lets it inflate and drop all of it.
class StreamDataBase : public IStreamData, private boost::noncopyable {
public:
    static constexpr std::size_t kInitialCapacity = 32768;
    // While input is pending, a Pop or Skip that leaves at least this much room under the output limit (or
    // the whole limit, when it is smaller) inflates more at once.
    static constexpr std::size_t kRefillStep = kInitialCapacity;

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
    std::size_t GetOutputLimit() const override;
    bool HasPendingInput() const override;

    // Tests: the buffer's capacity now and the largest it ever had.
    std::size_t GetCapacityForTests() const;
    std::size_t GetPeakCapacityForTests() const;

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
    // Logs the base's warning and clears when bytes are buffered or input is pending (the caller drops its
    // pending input).
    void WarnAndClearLocked(const wchar_t* warning);

    // Output limit of a decompressor. The room left under it (0 at or above it).
    std::size_t RoomLocked() const {
        const std::size_t buffered = m_buffered.load(std::memory_order_relaxed);
        return buffered >= m_outputLimit ? 0 : m_outputLimit - buffered;
    }
    // For decompressors' SetOutputLimit: stores the limit and inflates pending input into new room.
    void ApplyOutputLimit(std::size_t limit);
    // Decompressors: inflates pending input into the room under the limit and updates the pending state.
    // Returns whether it consumed input or produced output. With room left but no progress possible, the
    // pending input can never give output and is dropped.
    virtual bool RefillLocked() { return false; }
    void SetPendingLocked(bool pending) { m_pending.store(pending, std::memory_order_relaxed); }
    bool IsPendingLocked() const { return m_pending.load(std::memory_order_relaxed); }

    mutable std::mutex m_mutex;

private:
    // Inflates pending input first when fewer than length bytes are buffered; true when length are.
    bool EnsureBufferedLocked(std::size_t length);
    // After bytes were taken: inflates more when enough room freed.
    void RefillAfterTakeLocked();

    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_peakCapacity = 0;
    std::size_t m_outputLimit = kUnlimitedOutput;
    // Set by decompressors under the lock, read without it by HasPendingInput.
    std::atomic<bool> m_pending{false};
    std::size_t m_readOffset = 0;
    // Written under the lock, read without it by GetSize/IsEmpty.
    std::atomic<std::size_t> m_buffered{0};
    std::atomic<std::uint64_t> m_totalPushed{0};
    std::atomic<std::uint64_t> m_totalStored{0};
    std::atomic<std::uint64_t> m_totalPopped{0};
};

}  // namespace flhelper
