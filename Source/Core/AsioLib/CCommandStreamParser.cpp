#include "Core/AsioLib/CCommandStreamParser.h"

#include <algorithm>

#include "Core/AsioLib/AsioLibErrorCategory.h"
#include "Core/Helper/Dump/HexDump.h"
#include "Core/Helper/Frame/BitScramble.h"

namespace flasiolib {

namespace {

inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t ReadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The V2 header after its two magic bytes.
constexpr size_t kV2RestSize = 22;
// The V1 header after its two magic bytes.
constexpr size_t kV1RestSize = 3;

}  // namespace

CCommandStreamParser::CCommandStreamParser() = default;

void CCommandStreamParser::Reset() {
    m_state = StateMagic;
    std::vector<uint8_t>().swap(m_buffer);
    m_readPos = 0;
    ZeroHeaderView();
}

void CCommandStreamParser::ZeroHeaderView() { m_header = CCommandHeaderView{}; }

void CCommandStreamParser::Append(const uint8_t* data, size_t length) {
    if (data == nullptr || length == 0) return;
    // Drop the consumed front once it is at least as large as what is left to read, so that every byte
    // is moved a bounded number of times.
    if (m_readPos > 0 && m_readPos >= Available()) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_readPos));
        m_readPos = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + length);
}

boost::system::error_code CCommandStreamParser::Parse(flhelper::CCommand& command,
                                                      CCommandHeaderView& header) {
    for (;;) {
        switch (m_state) {
            case StateMagic: {
                if (Available() < 2) return error::NotEnoughData;
                const uint8_t* p = ReadPointer();
                m_header.magic[0] = p[0];
                m_header.magic[1] = p[1];
                Consume(2);
                if (p[0] == flhelper::CCommand::kMagicV1First && p[1] == flhelper::CCommand::kMagicV1Second) {
                    m_state = StateV1Header;
                } else if (m_header.GetMagic() == flhelper::CCommand::kMagicV2) {
                    m_state = StateV2Header;
                } else {
                    return error::WrongMagicCode;
                }
                break;
            }
            case StateV1Header: {
                if (Available() < kV1RestSize) return error::NotEnoughData;
                const uint8_t* p = ReadPointer();
                m_header.type = p[0];
                m_header.length = ReadLe16(p + 1);
                Consume(kV1RestSize);
                if (m_header.length > kMaxPayloadLength) return error::LengthTooLong;
                m_state = StatePayload;
                break;
            }
            case StateV2Header: {
                if (Available() < kV2RestSize) return error::NotEnoughData;
                const uint8_t* p = ReadPointer();
                m_header.type = ReadLe16(p);
                m_header.length = ReadLe32(p + 2);
                m_header.commandNumber = ReadLe32(p + 6);
                m_header.ackNumber = ReadLe32(p + 10);
                m_header.flags = ReadLe32(p + 14);
                m_header.headerSize = ReadLe32(p + 18);
                Consume(kV2RestSize);
                if (m_header.headerSize < kMinHeaderSize) return error::OffsetTooShort;
                if (m_header.headerSize > kMaxHeaderSize) return error::OffsetTooLong;
                if (m_header.length > kMaxPayloadLength) return error::LengthTooLong;
                m_state = m_header.headerSize == kMinHeaderSize ? StatePayload : StateHeaderExtension;
                break;
            }
            case StateHeaderExtension: {
                // Header fields of later versions: skipped unread.
                const size_t extension = m_header.headerSize - kMinHeaderSize;
                if (Available() < extension) return error::NotEnoughData;
                Consume(extension);
                m_state = StatePayload;
                break;
            }
            case StatePayload: {
                const size_t length = m_header.length;
                if (Available() < length) return error::NotEnoughData;
                if (length != 0 && flhelper::CCommand::IsScrambledType(m_header.type)) {
                    // Descrambled while copied out of the buffer: one pass over the payload, not two.
                    command.SetData(m_header.type, nullptr, 0);
                    command.AllocateData(length);
                    flhelper::BitDescrambleInto(ReadPointer(), command.GetData(), length);
                } else {
                    command.SetData(m_header.type, ReadPointer(), length);
                }
                Consume(length);
                header = m_header;
                ZeroHeaderView();
                m_state = StateMagic;
                return {};
            }
            default:
                return error::WrongState;
        }
    }
}

void CCommandStreamParser::DiscardBuffered() {
    m_buffer.clear();
    m_readPos = 0;
    m_state = StateMagic;
    ZeroHeaderView();
}

std::wstring CCommandStreamParser::DumpState(size_t limit) const {
    std::wstring text =
        L"State: " + std::to_wstring(m_state) + L" MC: " + std::to_wstring(m_header.magic[0]) + L" " +
        std::to_wstring(m_header.magic[1]) + L" CT: " + std::to_wstring(m_header.type) + L" L: " +
        std::to_wstring(m_header.length) + L" CN: " + std::to_wstring(m_header.commandNumber) + L" AN: " +
        std::to_wstring(m_header.ackNumber) + L" F: " + std::to_wstring(m_header.flags) + L" O: " +
        std::to_wstring(m_header.headerSize) + L"\n";
    const size_t available = Available();
    const size_t count = (limit == 0 || limit >= available) ? available : limit;
    text += flhelper::FormatHexDump(ReadPointer(), count);
    return text;
}

}  // namespace flasiolib
