#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace flhelper {

// A thread-safe byte queue with an optional compressor or decompressor in front of it: bytes given to Push
// come out of Pop/Skip/Peek, possibly compressed or decompressed. Push, Pop, Skip, Peek, Clear and
// ResetCompression take the object's lock, so one thread may push while another pops. GetSize, IsEmpty and
// the counters read without the lock and give a momentary value.
class IStreamData {
public:
    // The output limit of a decompressor that has none: everything pushed is inflated at once.
    static constexpr std::size_t kUnlimitedOutput = std::numeric_limits<std::size_t>::max();

    virtual ~IStreamData() = default;

    // Feeds length bytes (null or 0 feeds nothing). A compressor emits everything pending when flush is set
    // (a sync flush of the stream); decompressors and the plain buffer ignore the flag. Library errors are
    // logged and end the call; bytes already produced stay buffered. Never throws for bad input.
    virtual void Push(const void* bytes, std::size_t length, bool flush) = 0;
    // Push of no bytes with the flush flag.
    virtual void Flush() = 0;
    // Copies out and removes length bytes; false (nothing taken) when fewer are buffered. Length 0 succeeds.
    // A decompressor with pending input inflates more first when fewer are buffered.
    virtual bool Pop(void* destination, std::size_t length) = 0;
    // Removes length bytes; false for length 0 or when fewer are buffered (after inflating pending input).
    virtual bool Skip(std::size_t length) = 0;
    // Copies length bytes without removing them; false when fewer are buffered (after inflating pending
    // input).
    virtual bool Peek(void* destination, std::size_t length) = 0;
    // Buffered (output, i.e. inflated) bytes; compressed input still pending is not counted.
    virtual std::size_t GetSize() const = 0;
    virtual bool IsEmpty() const = 0;
    // Drops the buffered bytes (the compression history stays). A decompressor also inflates and drops what
    // its pending input holds, so that its history stays in step with the sender.
    virtual void Clear() = 0;
    // Bytes given to Push.
    virtual std::uint64_t GetTotalPushed() const = 0;
    // Bytes that entered the buffer, i.e. after compression or decompression.
    virtual std::uint64_t GetTotalStored() const = 0;
    // Bytes taken out by Pop or Skip.
    virtual std::uint64_t GetTotalPopped() const = 0;
    // Starts a new compressed stream (both ends reset at the same point of the byte stream). Buffered bytes
    // are dropped with a warning.
    virtual void ResetCompression() = 0;
    // True when the object wants its owner to call ResetCompression to switch to another kind.
    virtual bool IsCompressionChangePending() const = 0;
    // Stores the kind for the next ResetCompression (compressing and decompressing zlib/LZMA objects).
    virtual void SetCompressionKind(int kind) = 0;
    virtual int GetCompressionKind() const = 0;
    // True once a decompressor met input it could not decode: its history is then out of step with the
    // sender, so it drops all further input and yields nothing until ResetCompression.
    virtual bool IsBroken() const { return false; }

    // Decompressors (zlib, LZMA, LZ4) only; the plain buffer and the compressors ignore it. The output bytes
    // a decompressor keeps buffered: Push stops inflating once that many are buffered and keeps the
    // compressed input it has not consumed; Pop and Skip inflate more as room frees, so at least the limit
    // less 32 KiB stays buffered while input is pending, and Pop, Skip and Peek of more bytes than are
    // buffered inflate first. An LZ4 block is decoded whole, so its bytes may pass the limit by up to one
    // block. kUnlimitedOutput (the default) inflates everything at once; a limit of 0 counts as 1.
    virtual void SetOutputLimit(std::size_t /*limit*/) {}
    virtual std::size_t GetOutputLimit() const { return kUnlimitedOutput; }
    // True while compressed input waits for room under the output limit.
    virtual bool HasPendingInput() const { return false; }
};

}  // namespace flhelper
