#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "Core/Helper/Command/BCommand.h"

namespace flhelper {
class IStreamData;
}

namespace flprocessconnector {

// Reads framed commands back from the received bytes of a stream connector. A frame is an 8-byte header
// (u16 LE header size, always 8; u16 LE version, not checked; u32 LE payload length) and one serialised
// command as payload. Works on the received-data buffer alone, consuming a frame only once it is complete.
class IpcStructParser {
public:
    enum Result {
        Result_Malformed = 0,
        Result_Incomplete = 1,
        Result_CommandReady = 2,
    };

    static constexpr uint16_t kHeaderSize = 8;
    // A payload length above this is a malformed frame: a peer cannot make us buffer up to 4 GiB.
    static constexpr uint32_t kMaxPayloadLength = 64u * 1024u * 1024u;
    // The most buffered bytes a bad header's log line dumps.
    static constexpr std::size_t kMaxDumpBytes = 256;

    IpcStructParser();
    IpcStructParser(const IpcStructParser&) = delete;
    IpcStructParser& operator=(const IpcStructParser&) = delete;

    // Advances through the frame until it needs more bytes (Result_Incomplete), finds it malformed
    // (Result_Malformed, logged at Error once; every later call answers it again without a log) or completes
    // one command (Result_CommandReady; TakeCommand returns it).
    Result ParseIpcStruct(flhelper::IStreamData& received);
    // The command completed by the last ParseIpcStruct, once; null when there is none.
    std::unique_ptr<flhelper::BCommand> TakeCommand();

    // The payload limit in force: kMaxPayloadLength unless a test lowered it.
    static uint32_t MaxPayloadLength();
    // Tests only: a lower payload limit for every parser of the process; 0 restores kMaxPayloadLength.
    static void SetMaxPayloadLengthForTests(uint32_t limit);

private:
    enum State {
        State_HeaderSize = 1,
        State_Header = 2,
        State_Payload = 3,
    };

    Result Malformed();

    State m_state = State_HeaderSize;
    // Set by a malformed frame: the stream cannot be resynchronised, every later call answers malformed.
    bool m_failed = false;
    uint16_t m_headerSize = 0;
    // u16 header size, u16 version, u32 payload length, all little-endian.
    std::array<uint8_t, kHeaderSize> m_header{};
    uint32_t m_payloadLength = 0;
    std::unique_ptr<flhelper::BCommand> m_command;
};

}  // namespace flprocessconnector
