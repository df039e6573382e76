#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Core/Helper/Command/BCommand.h"

namespace flhelper {

// Cuts back-to-back serialised commands out of a byte stream that arrives in arbitrary slices, possibly
// compressed as a whole stream. Write and GetNextCommand may be called from different threads.
//
// Announced parameter lengths are checked: a length above GetMaxParamLength() (32 MiB unless the owner sets
// another, never above 0x7FFFFFFF, the container's own limit) means the stream is malformed or hostile. The
// parser then drops the half-read command and everything buffered, logs at level 300 and reports
// IsMalformed(); until Reset or ResetParseState it discards what is written and yields no commands, because
// the position of the next command in the stream is lost.
class IBCommandParser {
public:
    virtual ~IBCommandParser() = default;

    // Feeds received bytes: the main layer and, for a double-layered parser, the side layer. A parser without
    // a side layer throws flstd::CException for side bytes (and takes none of the main bytes then).
    virtual void Write(const uint8_t* mainData, size_t mainLength, const uint8_t* sideData,
                       size_t sideLength) = 0;
    // Feeds bytes of the main layer only.
    void Write(const uint8_t* data, size_t length) { Write(data, length, nullptr, 0); }
    // The next complete command, or null when the buffered bytes do not hold one yet.
    virtual std::shared_ptr<BCommand> GetNextCommand() = 0;
    // Starts a new compressed stream (the sender restarted its compressor): drops the buffered bytes and the
    // parse state and clears the malformed state.
    virtual void Reset() = 0;
    // Or-s caller bits into the flags stamped on the next completed command's routing word.
    virtual void SetFlags(uint16_t bits) = 0;
    // Drops a half-read command and the buffered bytes but keeps the decompressor's history; clears the
    // malformed state (the caller resumes at a command boundary).
    virtual void ResetParseState() = 0;
    // No command half read, no bytes buffered and no compressed input waiting to be inflated.
    virtual bool IsIdle() const = 0;
    // The compression kind the parser decodes.
    virtual int GetCompressionKind() const = 0;

    // True after an announced parameter length above the limit, or when the decompressor could not decode
    // its input (that state only ends with Reset). Cleared by Reset and ResetParseState.
    virtual bool IsMalformed() const = 0;
    // The largest parameter length accepted (32 MiB, 0x2000000, by default); values above 0x7FFFFFFF count
    // as 0x7FFFFFFF.
    virtual void SetMaxParamLength(uint32_t maxLength) = 0;
    virtual uint32_t GetMaxParamLength() const = 0;
};

}  // namespace flhelper
