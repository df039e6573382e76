#pragma once

#include <boost/system/error_code.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/AsioLib/CCommandHeaderView.h"
#include "Core/Helper/Frame/CCommand.h"

namespace flasiolib {

// Cuts a byte stream into CCommand frames, incrementally: received bytes are appended, and each Parse
// hands out the next complete frame or says why it cannot. A frame split over several appends comes out
// once its last byte has arrived; several frames appended at once come out one per Parse, in order.
//
// The parser holds at most what the caller appended: it never allocates on the strength of a length read
// from the stream, and a frame it accepts is at most 16384 header and 32768 payload bytes.
//
// Not thread-safe: the owner (a carrier on its strand) serialises every call.
class CCommandStreamParser {
public:
    enum State : int {
        StateMagic = 1,
        StateV1Header = 2,
        StateV2Header = 3,
        StateHeaderExtension = 4,
        StatePayload = 5,
    };

    static constexpr uint32_t kMaxPayloadLength = 32768;
    static constexpr uint32_t kMinHeaderSize = 24;
    static constexpr uint32_t kMaxHeaderSize = 16384;

    CCommandStreamParser();

    // Back to waiting for a frame's magic, with no bytes buffered and the header view zeroed.
    void Reset();

    // Appends received bytes behind those not yet parsed.
    void Append(const uint8_t* data, size_t length);

    // Reads on from the buffered bytes. On success (the zero code) `command` holds the next frame, its
    // payload unscrambled, and `header` that frame's header fields; the parser's own header view is zeroed
    // and it waits for the next magic. Otherwise an "AsioLib" code: NotEnoughData (12) when the frame is not
    // complete yet (nothing is lost, parse again after the next append); WrongMagicCode (7), LengthTooLong
    // (8), OffsetTooShort (9), OffsetTooLong (10) or WrongState (11) for a stream that cannot be read on.
    // Bytes are consumed as they are read, also when an error follows.
    boost::system::error_code Parse(flhelper::CCommand& command, CCommandHeaderView& header);

    // Drops every buffered byte, returns to waiting for a magic and zeroes the header view.
    void DiscardBuffered();

    // "State: <s> MC: <m0> <m1> CT: <type> L: <length> CN: <cmd no> AN: <ack no> F: <flags> O: <header
    // size>", a line break, then the hex dump of the buffered bytes not yet consumed, cut to `limit` bytes
    // (all of them when `limit` is 0). All numbers decimal.
    std::wstring DumpState(size_t limit) const;

    int GetState() const { return m_state; }
    // Bytes appended and not yet consumed.
    size_t GetBufferedSize() const { return m_buffer.size() - m_readPos; }

private:
    size_t Available() const { return m_buffer.size() - m_readPos; }
    const uint8_t* ReadPointer() const { return m_buffer.data() + m_readPos; }
    void Consume(size_t count) { m_readPos += count; }
    void ZeroHeaderView();

    int m_state = StateMagic;
    // Bytes [m_readPos, size) are unread; the consumed front is dropped on the next Append.
    std::vector<uint8_t> m_buffer;
    size_t m_readPos = 0;
    CCommandHeaderView m_header;
};

}  // namespace flasiolib
