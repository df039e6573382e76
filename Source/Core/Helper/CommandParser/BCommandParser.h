#pragma once

#include <atomic>
#include <boost/core/noncopyable.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/IBCommandParser.h"
#include "Core/Helper/StreamData/IStreamData.h"

namespace flhelper {

// The single-layered command stream parser: received bytes go through a decompressing stream-data object
// of the parser's compression kind, and the decompressed bytes are read as serialised commands (type,
// parameter count, then per parameter id, u32 little-endian length and bytes).
//
// Routing word of a completed command: the caller flags (SetFlags) or-ed with the start marker, which is 1
// after construction and after each reset and drops to 0 once a command completes with nothing left
// buffered; so the consumer sees which commands came first after a (re)start. Flags apply to one command.
//
// The decompressing stream keeps at most the largest parameter length plus the 7 header bytes inflated;
// the rest of what was written waits compressed, so a parameter announced above the limit is refused
// before its bytes are inflated, while a batch of many small commands is never refused for its size.
class BCommandParser : public IBCommandParser, private boost::noncopyable {
public:
    // The largest parameter length accepted until the owner sets another (32 MiB).
    static constexpr uint32_t DefaultMaxParamLength = 0x2000000;

    // Throws flstd::CException when the stream-data factory has no decompressor for the kind (it supports 1
    // to 8, 10, 11 and 12).
    explicit BCommandParser(int compressionKind);
    ~BCommandParser() override;

    using IBCommandParser::Write;
    // Pushes the bytes into the stream with the flush flag; nothing for length 0.
    void Write(const uint8_t* mainData, size_t mainLength, const uint8_t* sideData,
               size_t sideLength) override;
    std::shared_ptr<BCommand> GetNextCommand() override;
    void Reset() override;
    void SetFlags(uint16_t bits) override;
    void ResetParseState() override;
    bool IsIdle() const override;
    // The kind the parser was created for (the LZ4 decompressor object itself reports kind 1).
    int GetCompressionKind() const override;
    bool IsMalformed() const override;
    // Also sets the stream's output limit to the length plus 7.
    void SetMaxParamLength(uint32_t maxLength) override;
    uint32_t GetMaxParamLength() const override;

    // Tests: the stream the written bytes go through.
    std::shared_ptr<IStreamData> GetStreamForTests() const { return m_stream; }

private:
    enum State : uint32_t {
        StateCommandHeader = 0,
        StateParamHeader = 1,
        StateParamData = 2,
    };

    // Clears the parse fields, flags and marks the next command as the first again. Caller holds m_mutex.
    void ResetParseFieldsLocked();
    // Stamps the routing word and hands the current command out. Caller holds m_mutex.
    std::shared_ptr<BCommand> CompleteCommandLocked();
    // Counts a finished parameter; the command when it was the last one. Caller holds m_mutex.
    std::shared_ptr<BCommand> FinishParamLocked();
    // Drops everything after an over-long announced length. Caller holds m_mutex.
    void RejectLengthLocked(uint8_t paramId, uint32_t length, uint32_t limit);

    const int m_compressionKind;
    const std::shared_ptr<IStreamData> m_stream;

    // Guards the parse fields below for the whole of GetNextCommand, Reset and ResetParseState.
    mutable std::mutex m_mutex;
    std::shared_ptr<BCommand> m_command;
    uint8_t m_remaining = 0;
    uint32_t m_state = StateCommandHeader;
    uint8_t m_paramId = 0;
    uint32_t m_paramLength = 0;
    uint16_t m_flags = 0;
    uint8_t m_startMarker = 1;

    // Read by Write without the parse lock.
    std::atomic<bool> m_malformed{false};
    std::atomic<uint32_t> m_maxParamLength;
};

}  // namespace flhelper
