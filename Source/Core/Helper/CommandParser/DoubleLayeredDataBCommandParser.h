#pragma once

#include <atomic>
#include <boost/core/noncopyable.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandParser/BCommandParser.h"
#include "Core/Helper/CommandParser/IBCommandParser.h"

namespace flhelper {

// Reads two command streams at once: the main layer (compressed with the requested kind) and an
// uncompressed side layer, and pairs their commands. A side command that arrives with a main command rides
// along as the main command's embedded command; a side command alone is dropped unless the caller armed the
// side-only flag (0x80) for this read, in which case its parameter 253 selects a class-4 carrier command
// (1 -> type 86, 2 -> type 87, 3 -> type 85) with the side command embedded.
//
// Driven by one reader thread; Write may come from another, through the locks of the two inner parsers.
class DoubleLayeredDataBCommandParser : public IBCommandParser, private boost::noncopyable {
public:
    // The caller flag that lets the next read turn a lone side command into a carrier command.
    static constexpr uint8_t FlagSideCommandAlone = 0x80;
    // Carrier types for the side command kinds (parameter 253) 1, 2 and 3.
    static constexpr uint8_t SideKind1CommandType = 86;
    static constexpr uint8_t SideKind2CommandType = 87;
    static constexpr uint8_t SideKind3CommandType = 85;

    // Throws flstd::CException when the main layer's kind is not supported (see BCommandParser).
    explicit DoubleLayeredDataBCommandParser(int compressionKind);
    ~DoubleLayeredDataBCommandParser() override;

    using IBCommandParser::Write;
    // The side bytes (when there are any) go to the side parser first, then the main bytes to the main one.
    void Write(const uint8_t* mainData, size_t mainLength, const uint8_t* sideData,
               size_t sideLength) override;
    std::shared_ptr<BCommand> GetNextCommand() override;
    // Resets both parsers.
    void Reset() override;
    // Or-s the bits into this parser's own 8-bit flags and passes them to both parsers.
    void SetFlags(uint16_t bits) override;
    // Clears this parser's flags and the parse state of both parsers.
    void ResetParseState() override;
    // Both parsers are idle.
    bool IsIdle() const override;
    // The main layer's kind.
    int GetCompressionKind() const override;
    // Either parser is malformed.
    bool IsMalformed() const override;
    // Applies to both parsers.
    void SetMaxParamLength(uint32_t maxLength) override;
    uint32_t GetMaxParamLength() const override;

private:
    // The carrier command for a lone side command, or null for an unknown kind.
    static std::shared_ptr<BCommand> MakeCarrier(std::shared_ptr<BCommand> sideCommand);

    const std::unique_ptr<BCommandParser> m_mainParser;
    const std::unique_ptr<BCommandParser> m_sideParser;
    std::atomic<uint8_t> m_flags{0};
};

}  // namespace flhelper
