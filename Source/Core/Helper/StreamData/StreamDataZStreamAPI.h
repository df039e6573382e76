#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "Core/Helper/StreamData/StreamDataBase.h"
#include "Core/Helper/StreamData/ZStreamWrapper.h"

namespace flhelper {

// A stream-data object whose bytes pass through one zlib or liblzma stream on their way into the buffer.
class StreamDataZStreamAPI : public StreamDataBase {
public:
    static constexpr int kCompress = 0;
    static constexpr int kDecompress = 1;

    // Derived constructors call InitStream.
    StreamDataZStreamAPI(int direction, int kind);
    ~StreamDataZStreamAPI() override;

    void Push(const void* bytes, std::size_t length, bool flush) override;
    // Warns and clears when bytes are buffered, then starts a new library stream of the stored kind; a
    // decompressor that was broken works again.
    void ResetCompression() override;
    // Stores the kind for the next InitStream (i.e. the next ResetCompression).
    void SetCompressionKind(int kind) override;
    int GetCompressionKind() const override;
    bool IsBroken() const override;

    int GetDirection() const { return m_direction; }

protected:
    // Replaces the wrapper with a new one for the direction and the stored kind. The caller holds m_mutex
    // (or is the constructor).
    virtual void InitStream() = 0;
    void InstallWrapper(std::unique_ptr<ZStreamWrapper> wrapper);

private:
    const int m_direction;
    std::atomic<int> m_kind;
    std::unique_ptr<ZStreamWrapper> m_stream;
    // Set when the decompressor met input it could not decode: further input is dropped until the next
    // ResetCompression, as the library stream cannot go on.
    std::atomic<bool> m_broken{false};
};

}  // namespace flhelper
