#include "Core/InterProcess/ProcessConnector/IpcStructParser.h"

#include <algorithm>
#include <boost/format.hpp>
#include <string>
#include <vector>

#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Dump/HexDump.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/StreamData/IStreamData.h"

namespace flprocessconnector {

namespace {

std::atomic<uint32_t> g_maxPayloadLengthForTests{0};

}  // namespace

IpcStructParser::IpcStructParser() { m_header[0] = kHeaderSize; }

uint32_t IpcStructParser::MaxPayloadLength() {
    const uint32_t limit = g_maxPayloadLengthForTests.load();
    return limit == 0 ? kMaxPayloadLength : limit;
}

void IpcStructParser::SetMaxPayloadLengthForTests(uint32_t limit) { g_maxPayloadLengthForTests.store(limit); }

std::unique_ptr<flhelper::BCommand> IpcStructParser::TakeCommand() { return std::move(m_command); }

IpcStructParser::Result IpcStructParser::Malformed() {
    // Nothing of the bad frame is consumed: the connection is closed after it, and the same bytes must not
    // be read as a later frame.
    m_failed = true;
    m_command.reset();
    return Result_Malformed;
}

IpcStructParser::Result IpcStructParser::ParseIpcStruct(flhelper::IStreamData& received) {
    if (m_failed) return Result_Malformed;
    for (;;) {
        switch (m_state) {
            case State_HeaderSize: {
                uint8_t size[2];
                if (received.GetSize() < sizeof(size) || !received.Peek(size, sizeof(size)))
                    return Result_Incomplete;
                m_headerSize = flhelper::bytes::LoadUInt16(size);
                if (m_headerSize != kHeaderSize) {
                    // The dump is capped: the buffer can hold megabytes, including other frames' contents.
                    const std::size_t dumpCount = std::min(received.GetSize(), kMaxDumpBytes);
                    std::vector<uint8_t> dump(dumpCount);
                    if (dumpCount > 0 && !received.Peek(dump.data(), dumpCount)) dump.clear();
                    FL_LOG_FORMAT(
                        300,
                        boost::wformat(L"IpcStructParser::ParseIpcStruct() Received wrong data size=%1%, "
                                       L"expected %2%. Dump:\r\n%3%") %
                            m_headerSize % kHeaderSize % flhelper::FormatHexDump(dump.data(), dump.size()));
                    return Malformed();
                }
                m_state = State_Header;
                break;
            }
            case State_Header: {
                if (received.GetSize() < m_headerSize) return Result_Incomplete;
                m_header.fill(0);
                if (!received.Pop(m_header.data(), kHeaderSize)) return Result_Incomplete;
                m_header[0] = kHeaderSize;
                m_header[1] = 0;
                m_payloadLength = flhelper::bytes::LoadUInt32(m_header.data() + 4);
                const uint32_t limit = MaxPayloadLength();
                if (m_payloadLength > limit) {
                    FL_LOG_FORMAT(
                        300, boost::wformat(
                                 L"IpcStructParser::ParseIpcStruct() Payload length %1% above limit %2%") %
                                 m_payloadLength % limit);
                    return Malformed();
                }
                m_state = State_Payload;
                break;
            }
            case State_Payload: {
                if (received.GetSize() < m_payloadLength) return Result_Incomplete;
                m_command = std::make_unique<flhelper::BCommand>();
                if (m_payloadLength > 0) {
                    flstd::ByteArrayWrapper payload(m_payloadLength);
                    if (!received.Pop(payload.GetData(), m_payloadLength)) return Result_Incomplete;
                    // A payload must hold exactly one whole command: a cut or padded one is not delivered as
                    // if it were valid.
                    if (!m_command->TryDeserializeByteArray(payload)) {
                        FL_LOG_FORMAT(
                            300,
                            boost::wformat(
                                L"IpcStructParser::ParseIpcStruct() Malformed command payload, length %1%") %
                                m_payloadLength);
                        return Malformed();
                    }
                }
                m_state = State_HeaderSize;
                return Result_CommandReady;
            }
        }
    }
}

}  // namespace flprocessconnector
