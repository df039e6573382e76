#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/StreamData/StreamDataBase.h"
#include "Core/Helper/StreamData/ZStreamWrapper.h"

namespace flhelper {

// A stream-data object whose bytes pass through one zlib or liblzma stream on their way into the buffer.
// A decompressor honours the output limit: input it could not inflate yet waits in its own buffer.
class StreamDataZStreamAPI : public StreamDataBase {
public:
    static constexpr int kCompress = 0;
    static constexpr int kDecompress = 1;

    // Derived constructors call InitStream.
    StreamDataZStreamAPI(int direction, int kind);
    ~StreamDataZStreamAPI() override;

    void Push(const void* bytes, std::size_t length, bool flush) override;
    // Warns and clears when bytes are buffered or input is pending (the pending input is dropped), then
    // starts a new library stream of the stored kind; a decompressor that was broken works again.
    void ResetCompression() override;
    // Stores the kind for the next InitStream (i.e. the next ResetCompression).
    void SetCompressionKind(int kind) override;
    int GetCompressionKind() const override;
    bool IsBroken() const override;
    // Decompressors only; a compressor ignores it.
    void SetOutputLimit(std::size_t limit) override;

    int GetDirection() const { return m_direction; }

protected:
    // Replaces the wrapper with a new one for the direction and the stored kind. The caller holds m_mutex
    // (or is the constructor).
    virtual void InitStream() = 0;
    void InstallWrapper(std::unique_ptr<ZStreamWrapper> wrapper);
    bool RefillLocked() override;

private:
    // Runs the library over the input until it is consumed, the output limit is reached or the library
    // fails; returns the input bytes consumed. Sets m_atLimit when it stopped at the limit.
    std::size_t ProcessLocked(const std::uint8_t* input, std::size_t length, bool flush);
    // Keeps the input the library did not take because the output limit was reached; drops the rest.
    void KeepUnconsumedLocked(const std::uint8_t* input, std::size_t length);
    void DropPendingInputLocked();
    void UpdatePendingLocked();

    const int m_direction;
    std::atomic<int> m_kind;
    std::unique_ptr<ZStreamWrapper> m_stream;
    // Set when the decompressor met input it could not decode: further input is dropped until the next
    // ResetCompression, as the library stream cannot go on.
    std::atomic<bool> m_broken{false};

    // Compressed input waiting for room under the output limit: m_pendingInput from m_pendingOffset on.
    std::vector<std::uint8_t> m_pendingInput;
    std::size_t m_pendingOffset = 0;
    // The last library call filled all the output space it had, so it may hold more output even without
    // more input.
    bool m_outputStalled = false;
    bool m_atLimit = false;
};

}  // namespace flhelper
