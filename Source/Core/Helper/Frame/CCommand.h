#pragma once

#include <boost/asio/streambuf.hpp>
#include <boost/system/error_code.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "Core/Helper/Frame/CommandTypes.h"
#include "Core/Helper/Frame/GatewayPriority.h"

namespace flhelper {

// The frame in which commands travel on a byte stream: a 16-bit frame type (CMD_...), a payload, a
// gateway priority, fragment and flag bits, a one-byte tag for the carrier and an optional
// acknowledgement handler. The payload is held unscrambled; the writers scramble what goes on the wire.
//
// On the wire a frame has one of two headers in front of its payload:
//   V1, 5 bytes:  17 24, type (low byte), payload length (u16 little-endian)
//   V2, 24 bytes: magic 0x3011, type (u16), length, command number, acknowledgement number, flags and
//                 header size (u32 each, all little-endian; the header size is 24 when written)
// Readers accept at most kMaxWirePayloadLength payload bytes.
//
// A frame is owned by one thread at a time.
class CCommand {
public:
    // Told by the carrier when the peer acknowledged the frame, or why it never will.
    using AckHandler = std::function<void(const boost::system::error_code&)>;

    static constexpr uint8_t kMagicV1First = 0x17;
    static constexpr uint8_t kMagicV1Second = 0x24;
    static constexpr uint16_t kMagicV2 = 0x3011;
    static constexpr uint32_t kHeaderSizeV1 = 5;
    static constexpr uint32_t kHeaderSizeV2 = 24;
    static constexpr uint32_t kMaxWirePayloadLength = 32768;

    // Fragment and flag bits (the fragment marker byte) and their V2 wire flags.
    static constexpr uint8_t kFragmentFirst = 0x01;  // wire flag 8
    static constexpr uint8_t kFragmentLast = 0x02;   // wire flag 16
    static constexpr uint8_t kFlagBit2 = 0x04;       // wire flag 4
    static constexpr uint8_t kFragmentWhole = kFragmentFirst | kFragmentLast;

    // Type 0 and no payload; like every constructor it ends as SetData does (priority 136, fragment bits 3).
    CCommand();
    explicit CCommand(uint16_t type);
    // Copies `length` bytes of `data` as the payload.
    CCommand(uint16_t type, const uint8_t* data, uint64_t length);

    // Copies type, payload, priority, fragment bits, tag and (a copy of) the acknowledgement handler.
    CCommand(const CCommand& other);
    CCommand& operator=(const CCommand& other);
    // Takes everything over and leaves the source as after SetData(0, nullptr, 0).
    CCommand(CCommand&& other) noexcept;
    CCommand& operator=(CCommand&& other) noexcept;
    ~CCommand();

    // Frees the old payload, stores type and length, copies the bytes (no payload for a null pointer or
    // length 0), sets priority 136 (GWP_StandardDeflate) and fragment bits 3, and drops the
    // acknowledgement handler. The tag is kept.
    void SetData(uint16_t type, const uint8_t* data, uint64_t length);

    // Frees the payload and allocates an uninitialised one of `length` bytes (of the current length when
    // 0 is passed). Returns the new length; 0 (and no payload) when both are 0.
    uint64_t AllocateData(uint64_t length);

    uint16_t GetType() const { return m_type; }
    void SetType(uint16_t type) { m_type = type; }
    uint64_t GetLength() const { return m_length; }
    uint8_t* GetData() { return m_data.get(); }
    const uint8_t* GetData() const { return m_data.get(); }

    uint32_t GetPriority() const { return m_priority; }
    void SetPriority(uint32_t priority) { m_priority = priority; }

    uint8_t GetTag() const { return m_tag; }
    void SetTag(uint8_t tag) { m_tag = tag; }

    void SetAckHandler(AckHandler handler);
    // The acknowledgement handler, or null when the frame has none.
    const std::shared_ptr<AckHandler>& GetAckHandler() const { return m_ackHandler; }
    bool HasAckHandler() const { return m_ackHandler != nullptr && *m_ackHandler; }
    void ClearAckHandler() { m_ackHandler.reset(); }

    uint8_t GetFragmentMarker() const { return m_fragment; }
    void SetFragmentMarker(uint8_t marker) { m_fragment = marker; }
    bool HasFlagBit2() const { return (m_fragment & kFlagBit2) != 0; }
    // The fragment bits as V2 wire flags: bit 0 -> 8, bit 1 -> 16, bit 2 -> 4.
    uint32_t GetWireFlags() const;
    // Replaces the low three bits from V2 wire flags (8 -> bit 0, 16 -> bit 1, 4 -> bit 2); the upper
    // five bits of the byte are kept.
    void SetFlagsFromWire(uint32_t wireFlags);

    // Payload length plus the V1 header.
    uint64_t GetSizeV1() const { return m_length + kHeaderSizeV1; }

    // Write the headers. A type of 0 is logged as a critical error and written all the same.
    static void PushHeaderInStreambufV1(std::streambuf& sink, uint8_t type, uint16_t length);
    static void PushHeaderInStreambufV2(std::streambuf& sink, uint16_t type, uint32_t length,
                                        uint32_t commandNumber, uint32_t ackNumber, uint32_t flags);

    // Writes the payload, scrambled when the type is a scrambled type; the frame's own payload stays as
    // it is.
    void PushPayloadInStreambuf(std::streambuf& sink) const;
    // V1 header, then the payload.
    void PushInStreambuf(std::streambuf& sink) const;
    // Reserves the whole V1 frame in the stream buffer, then writes header and payload into it.
    void PushInStreambufV1(boost::asio::streambuf& buffer) const;
    // Appends the payload, scrambled for a scrambled type, to the vector.
    void AppendPayloadToVector(std::vector<uint8_t>& out) const;

    // Logs the frame at level Info: "CCMD: <type> (<name>), size = <length> prio = <priority name>".
    void Log() const;

    // The CMD_ name of a type; any other number as its decimal value.
    static std::wstring GetTypeName(uint16_t type);
    // The GWP_ name of a priority; "NOOOOOO" for any other value.
    static std::wstring GetPriorityName(uint32_t priority);
    static bool IsDeflatePriority(uint32_t priority) { return (priority & 8u) != 0; }

    // Type sets of the transport layers.
    // Payload travels bit-scrambled: every type but 46, 65, 71, 72, 75, 106, 107, 116, 117, 118, 119.
    static bool IsScrambledType(uint16_t type);
    // 107, 112, 116, 118, 119.
    static bool IsDataStreamOrProtectedType(uint16_t type);
    // 107, 116, 118, 119.
    static bool IsDataStreamType(uint16_t type);
    // 108, 110, 111, 115.
    static bool IsUdpControlType(uint16_t type);
    // 57, 117.
    static bool IsBucketAckOrMeetingControlType(uint16_t type);
    bool IsBucketAckOrMeetingControl() const { return IsBucketAckOrMeetingControlType(m_type); }
    // Every type but 55, 56 and 63: the types that carriers number.
    static bool IsNotReconnectOrAckType(uint16_t type);

private:
    void ResetToEmpty();

    uint16_t m_type = 0;
    uint64_t m_length = 0;
    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_priority = GWP_StandardDeflate;
    std::shared_ptr<AckHandler> m_ackHandler;
    uint8_t m_tag = 0;
    uint8_t m_fragment = kFragmentWhole;
};

}  // namespace flhelper
