#include "Core/Helper/CommandParser/BCommandParser.h"

#include <algorithm>
#include <boost/format.hpp>
#include <string>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"

namespace flhelper {

namespace {

constexpr uint32_t kLargestParamLength = static_cast<uint32_t>(BCommand::MaxParamLength);
constexpr size_t kCommandHeaderSize = 2;
constexpr size_t kParamHeaderSize = 5;

// The decompressed bytes the stream keeps buffered: the largest parameter with the command and parameter
// headers in front of it. More never needs to be buffered for the parser to go on, so a stream that
// inflates to far more (a decompression bomb) waits compressed until the announced length is checked.
size_t OutputLimitFor(uint32_t maxParamLength) {
    return static_cast<size_t>(maxParamLength) + kCommandHeaderSize + kParamHeaderSize;
}

std::shared_ptr<IStreamData> CreateDecompressor(int compressionKind) {
    std::shared_ptr<IStreamData> stream =
        StreamDataFactory::CreateFactory()->Create(true, compressionKind, false);
    if (!stream) {
        throw flstd::CException("BCommandParser: unsupported compression kind " +
                                std::to_string(compressionKind));
    }
    return stream;
}

uint32_t ReadUInt32LE(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

}  // namespace

BCommandParser::BCommandParser(int compressionKind)
    : m_compressionKind(compressionKind),
      m_stream(CreateDecompressor(compressionKind)),
      m_maxParamLength(DefaultMaxParamLength) {
    m_stream->SetOutputLimit(OutputLimitFor(DefaultMaxParamLength));
}

BCommandParser::~BCommandParser() = default;

void BCommandParser::Write(const uint8_t* mainData, size_t mainLength, const uint8_t* sideData,
                           size_t sideLength) {
    if (sideData != nullptr && sideLength != 0) {
        throw flstd::CException("BCommandParser::Write(): a single-layered parser has no side layer");
    }
    if (mainData == nullptr || mainLength == 0) return;
    // Even a malformed stream is decompressed, so that the decompressor's history stays in step with the
    // sender for a later ResetParseState; the output is thrown away.
    m_stream->Push(mainData, mainLength, true);
    if (m_malformed.load()) m_stream->Clear();
}

std::shared_ptr<BCommand> BCommandParser::GetNextCommand() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_malformed.load()) {
        m_stream->Clear();
        return nullptr;
    }
    for (;;) {
        switch (m_state) {
            case StateCommandHeader: {
                // Pop itself inflates pending input when fewer bytes are buffered.
                uint8_t header[kCommandHeaderSize];
                if (!m_stream->Pop(header, kCommandHeaderSize)) return nullptr;
                m_command = std::make_shared<BCommand>(header[0]);
                m_remaining = header[1];
                if (m_remaining == 0) return CompleteCommandLocked();
                m_state = StateParamHeader;
                break;
            }
            case StateParamHeader: {
                uint8_t header[kParamHeaderSize];
                if (!m_stream->Pop(header, kParamHeaderSize)) return nullptr;
                m_paramId = header[0];
                m_paramLength = ReadUInt32LE(header + 1);
                const uint32_t limit = std::min(m_maxParamLength.load(), kLargestParamLength);
                if (m_paramLength > limit) {
                    RejectLengthLocked(m_paramId, m_paramLength, limit);
                    return nullptr;
                }
                if (m_paramLength == 0) {
                    m_command->AddEmptyParam(m_paramId);
                    if (auto command = FinishParamLocked()) return command;
                } else {
                    m_state = StateParamData;
                }
                break;
            }
            case StateParamData: {
                // The value is allocated only once all of its bytes have arrived, so what the parser
                // allocates never exceeds what it was given. Below the output limit a decompressor has
                // inflated everything it can, so pending input means the bytes are there after all.
                if (m_stream->GetSize() < m_paramLength && !m_stream->HasPendingInput()) return nullptr;
                flstd::ByteArrayWrapper value(static_cast<uint64_t>(m_paramLength));
                if (!m_stream->Pop(value.GetData(), m_paramLength)) return nullptr;
                m_command->AddParamByteArray(m_paramId, value);
                if (auto command = FinishParamLocked()) return command;
                m_state = StateParamHeader;
                break;
            }
            default:
                // Unreachable: the state only takes the values above.
                ResetParseFieldsLocked();
                return nullptr;
        }
    }
}

std::shared_ptr<BCommand> BCommandParser::FinishParamLocked() {
    --m_remaining;
    if (m_remaining == 0) return CompleteCommandLocked();
    m_state = StateParamHeader;
    return nullptr;
}

std::shared_ptr<BCommand> BCommandParser::CompleteCommandLocked() {
    const bool streamEmpty = m_stream->IsEmpty() && !m_stream->HasPendingInput();
    const uint16_t mark = static_cast<uint16_t>(m_flags | m_startMarker);
    if (mark != 0) m_command->SetRoutingWord(mark);
    m_flags = 0;
    m_remaining = 0;
    m_paramId = 0;
    m_paramLength = 0;
    m_state = StateCommandHeader;
    if (streamEmpty) m_startMarker = 0;
    return std::exchange(m_command, nullptr);
}

void BCommandParser::RejectLengthLocked(uint8_t paramId, uint32_t length, uint32_t limit) {
    const uint8_t commandType = m_command ? m_command->GetCommandType() : 0;
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"BCommandParser::GetNextCommand(): parameter %1% of command "
                                                L"type %2% announces %3% bytes, more than the limit of %4%; "
                                                L"the stream is dropped as malformed") %
                                     static_cast<unsigned>(paramId) % static_cast<unsigned>(commandType) %
                                     length % limit);
    m_stream->Clear();
    ResetParseFieldsLocked();
    m_malformed.store(true);
}

void BCommandParser::ResetParseFieldsLocked() {
    m_remaining = 0;
    m_command.reset();
    m_state = StateCommandHeader;
    m_paramId = 0;
    m_paramLength = 0;
    m_flags = 0;
    m_startMarker = 1;
}

void BCommandParser::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stream->ResetCompression();
    ResetParseFieldsLocked();
    m_malformed.store(false);
}

void BCommandParser::SetFlags(uint16_t bits) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_flags = static_cast<uint16_t>(m_flags | bits);
}

void BCommandParser::ResetParseState() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stream->Clear();
    ResetParseFieldsLocked();
    m_malformed.store(false);
}

bool BCommandParser::IsIdle() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == StateCommandHeader && m_stream->IsEmpty() && !m_stream->HasPendingInput();
}

int BCommandParser::GetCompressionKind() const { return m_compressionKind; }

bool BCommandParser::IsMalformed() const { return m_malformed.load() || m_stream->IsBroken(); }

void BCommandParser::SetMaxParamLength(uint32_t maxLength) {
    const uint32_t limit = std::min(maxLength, kLargestParamLength);
    m_maxParamLength.store(limit);
    m_stream->SetOutputLimit(OutputLimitFor(limit));
}

uint32_t BCommandParser::GetMaxParamLength() const { return m_maxParamLength.load(); }

}  // namespace flhelper
