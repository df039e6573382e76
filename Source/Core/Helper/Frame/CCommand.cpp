#include "Core/Helper/Frame/CCommand.h"

#include <algorithm>
#include <array>
#include <boost/format.hpp>
#include <cstring>
#include <utility>

#include "Core/Helper/Frame/BitScramble.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"

namespace flhelper {

namespace {

struct TypeName {
    uint16_t type;
    const wchar_t* name;
};

// Sorted by type for the binary search in GetTypeName.
constexpr TypeName kTypeNames[] = {
    {10, L"CMD_IDENTIFY"},
    {11, L"CMD_REQUESTCONNECT"},
    {13, L"CMD_DISCONNECT"},
    {14, L"CMD_NET_QUALITY_PING"},
    {15, L"CMD_FLCONNECTIONFAILED"},
    {16, L"CMD_PING"},
    {17, L"CMD_PINGOK"},
    {18, L"CMD_MASTERCOMMAND"},
    {19, L"CMD_MASTERRESPONSE"},
    {21, L"CMD_NOPARTNERCONNECT"},
    {22, L"CMD_CONNECTTOWAITINGTHREAD"},
    {23, L"CMD_SESSIONMODE"},
    {24, L"CMD_REQUESTROUTINGSESSION"},
    {25, L"CMD_TIMEOUT"},
    {27, L"CMD_KEEPALIVEBEEP"},
    {29, L"CMD_MASTERCOMMAND_ENCRYPTED"},
    {30, L"CMD_MASTERRESPONSE_ENCRYPTED"},
    {31, L"CMD_REQUESTRECONNECT"},
    {33, L"CMD_STARTLOGGING"},
    {35, L"CMD_KEEPALIVEREQUEST"},
    {36, L"CMD_OK"},
    {37, L"CMD_FAILED"},
    {40, L"CMD_REQUESTKEEPALIVE2"},
    {41, L"CMD_DISCONNECT_SWITCHEDTOUDP"},
    {42, L"CMD_SENDMODE_UDP"},
    {43, L"CMD_KEEPALIVEREQUEST_ANSWER"},
    {44, L"CMD_ROUTE_CMD_TO_CLIENT"},
    {45, L"CMD_NEW_MASTERLOGIN"},
    {46, L"CMD_BUDDY"},
    {49, L"CMD_BUDDY_ENCRYPTED"},
    {50, L"CMD_REQUESTROUTE_BUDDY"},
    {52, L"CMD_REQUESTROUTE_ENCRYPTED"},
    {53, L"CMD_ENDSESSION"},
    {54, L"CMD_SESSIONID"},
    {55, L"CMD_RECONNECT_TO_SESSION"},
    {56, L"CMD_RECONNECT_TO_SESSION_ANSWER"},
    {57, L"CMD_MEETING_CONTROL"},
    {59, L"CMD_MEETING_AUTHENTICATION"},
    {60, L"CMD_ROUTERCMD"},
    {61, L"CMD_PARTNERRECONNECT"},
    {62, L"CMD_CONGESTION_CONTROL"},
    {63, L"CMD_ACK"},
    {64, L"CMD_BANDWIDTH_TEST"},
    {65, L"CMD_BUDDY_DIZ"},
    {71, L"CMD_UDPPING"},
    {72, L"CMD_REQUEST_UDP_TO_ROUTER"},
    {75, L"CMD_UDP_INIT_DIRECTLAN"},
    {90, L"CMD_DATA"},
    {93, L"CMD_REQUESTENCRYPTION"},
    {94, L"CMD_CONFIRMENCRYPTION"},
    {95, L"CMD_ENCRYPTIONREQUESTFAILED"},
    {96, L"CMD_REQUESTNOENCRYPTION"},
    {97, L"CMD_UDPFLOWCONTROL"},
    {106, L"CMD_DATA4"},
    {107, L"CMD_DATA_STREAM"},
    {108, L"CMD_UDP_HEARTBEAT"},
    {109, L"CMD_DATA_DIRECTED"},
    {110, L"CMD_UDP_RESENDPACKETS"},
    {111, L"CMD_UDP_ACKPACKETS"},
    {112, L"CMD_UDP_PROTECTEDCCOMMAND"},
    {113, L"CMD_UDP_FLUSHSENDBUFFER"},
    {114, L"CMD_REQUESTENCRYPTION2"},
    {115, L"CMD_UDP_ACK2"},
    {116, L"CMD_DATA_BUCKET_STREAM"},
    {117, L"CMD_DATA_BUCKET_STREAM_ACK"},
    {118, L"CMD_DATA_STREAM_DOUBLE_LAYERED"},
    {119, L"CMD_DATA_BUCKET_STREAM_DOUBLE_LAYERED"},
};

constexpr bool TypeNamesSorted() {
    for (size_t i = 1; i < std::size(kTypeNames); ++i) {
        if (kTypeNames[i - 1].type >= kTypeNames[i].type) return false;
    }
    return true;
}
static_assert(TypeNamesSorted());
static_assert(std::size(kTypeNames) == 67);

inline void PutLe16(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

inline void PutLe32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

void FillHeaderV1(uint8_t* out, uint8_t type, uint16_t length) {
    if (type == 0) {
        FL_LOG_FORMAT(
            LogLevelCritical,
            boost::wformat(L"CCommand::PushHeaderInStreambufV1: command type is 0. ulLength=%1%") % length);
    }
    out[0] = CCommand::kMagicV1First;
    out[1] = CCommand::kMagicV1Second;
    out[2] = type;
    PutLe16(out + 3, length);
}

// Writes all bytes or throws: a frame cut short would corrupt every frame behind it.
void WriteAll(std::streambuf& sink, const uint8_t* bytes, uint64_t count) {
    while (count > 0) {
        const std::streamsize piece =
            static_cast<std::streamsize>(std::min<uint64_t>(count, uint64_t{1} << 30));
        const std::streamsize written = sink.sputn(reinterpret_cast<const char*>(bytes), piece);
        if (written != piece) throw flstd::CException("CCommand: the stream buffer refused frame bytes");
        bytes += piece;
        count -= static_cast<uint64_t>(piece);
    }
}

// A V1 header holds the payload length in 16 bits; a longer payload cannot be framed in it.
void CheckV1Length(uint64_t length) {
    if (length > 0xFFFFu) {
        throw flstd::CException("CCommand: payload of " + std::to_string(length) +
                                " bytes does not fit a V1 frame");
    }
}

}  // namespace

CCommand::CCommand() = default;

CCommand::CCommand(uint16_t type) { SetData(type, nullptr, 0); }

CCommand::CCommand(uint16_t type, const uint8_t* data, uint64_t length) { SetData(type, data, length); }

CCommand::CCommand(const CCommand& other)
    : m_type(other.m_type),
      m_length(other.m_data ? other.m_length : 0),
      m_priority(other.m_priority),
      m_tag(other.m_tag),
      m_fragment(other.m_fragment) {
    if (m_length > 0) {
        m_data = std::make_unique_for_overwrite<uint8_t[]>(m_length);
        std::memcpy(m_data.get(), other.m_data.get(), m_length);
    }
    if (other.m_ackHandler) m_ackHandler = std::make_shared<AckHandler>(*other.m_ackHandler);
}

CCommand& CCommand::operator=(const CCommand& other) {
    if (this != &other) {
        CCommand copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CCommand::CCommand(CCommand&& other) noexcept
    : m_type(other.m_type),
      m_length(other.m_length),
      m_data(std::move(other.m_data)),
      m_priority(other.m_priority),
      m_ackHandler(std::move(other.m_ackHandler)),
      m_tag(other.m_tag),
      m_fragment(other.m_fragment) {
    other.ResetToEmpty();
}

CCommand& CCommand::operator=(CCommand&& other) noexcept {
    if (this != &other) {
        m_type = other.m_type;
        m_length = other.m_length;
        m_data = std::move(other.m_data);
        m_priority = other.m_priority;
        m_ackHandler = std::move(other.m_ackHandler);
        m_tag = other.m_tag;
        m_fragment = other.m_fragment;
        other.ResetToEmpty();
    }
    return *this;
}

CCommand::~CCommand() = default;

void CCommand::ResetToEmpty() {
    m_type = 0;
    m_length = 0;
    m_data.reset();
    m_priority = GWP_StandardDeflate;
    m_fragment = kFragmentWhole;
    m_ackHandler.reset();
}

void CCommand::SetData(uint16_t type, const uint8_t* data, uint64_t length) {
    m_data.reset();
    m_type = type;
    m_length = 0;
    if (data != nullptr && length > 0) {
        m_data = std::make_unique_for_overwrite<uint8_t[]>(length);
        std::memcpy(m_data.get(), data, length);
        m_length = length;
    }
    m_priority = GWP_StandardDeflate;
    m_fragment = kFragmentWhole;
    m_ackHandler.reset();
}

uint64_t CCommand::AllocateData(uint64_t length) {
    if (length == 0) length = m_length;
    m_data.reset();
    m_length = 0;
    if (length > 0) {
        m_data = std::make_unique_for_overwrite<uint8_t[]>(length);
        m_length = length;
    }
    return m_length;
}

void CCommand::SetAckHandler(AckHandler handler) {
    if (handler) {
        m_ackHandler = std::make_shared<AckHandler>(std::move(handler));
    } else {
        m_ackHandler.reset();
    }
}

uint32_t CCommand::GetWireFlags() const {
    uint32_t flags = 0;
    if (m_fragment & kFragmentFirst) flags |= 8u;
    if (m_fragment & kFragmentLast) flags |= 16u;
    if (m_fragment & kFlagBit2) flags |= 4u;
    return flags;
}

void CCommand::SetFlagsFromWire(uint32_t wireFlags) {
    uint8_t bits = 0;
    if (wireFlags & 8u) bits |= kFragmentFirst;
    if (wireFlags & 16u) bits |= kFragmentLast;
    if (wireFlags & 4u) bits |= kFlagBit2;
    m_fragment = static_cast<uint8_t>((m_fragment & 0xF8u) | bits);
}

void CCommand::PushHeaderInStreambufV1(std::streambuf& sink, uint8_t type, uint16_t length) {
    uint8_t header[kHeaderSizeV1];
    FillHeaderV1(header, type, length);
    WriteAll(sink, header, sizeof(header));
}

void CCommand::PushHeaderInStreambufV2(std::streambuf& sink, uint16_t type, uint32_t length,
                                       uint32_t commandNumber, uint32_t ackNumber, uint32_t flags) {
    if (type == 0) {
        FL_LOG_FORMAT(LogLevelCritical,
                      boost::wformat(L"CCommand::PushHeaderInStreambufV2: command type is 0. length=%1% "
                                     L"commandNumber=%2% ackNumber=%3% flags=%4%") %
                          length % commandNumber % ackNumber % flags);
    }
    uint8_t header[kHeaderSizeV2];
    PutLe16(header, kMagicV2);
    PutLe16(header + 2, type);
    PutLe32(header + 4, length);
    PutLe32(header + 8, commandNumber);
    PutLe32(header + 12, ackNumber);
    PutLe32(header + 16, flags);
    PutLe32(header + 20, kHeaderSizeV2);
    WriteAll(sink, header, sizeof(header));
}

void CCommand::PushPayloadInStreambuf(std::streambuf& sink) const {
    if (!m_data || m_length == 0) return;
    if (!IsScrambledType(m_type)) {
        WriteAll(sink, m_data.get(), m_length);
        return;
    }
    // Scramble piecewise through a small buffer: the rotation only needs the lowest bit of the byte
    // before each piece (for the first piece, of the payload's last byte).
    std::array<uint8_t, 4096> piece;
    uint8_t previous = m_data[m_length - 1];
    for (uint64_t offset = 0; offset < m_length; offset += piece.size()) {
        const uint64_t count = std::min<uint64_t>(piece.size(), m_length - offset);
        BitScrambleInto(m_data.get() + offset, piece.data(), count, previous);
        previous = m_data[offset + count - 1];
        WriteAll(sink, piece.data(), count);
    }
}

void CCommand::PushInStreambuf(std::streambuf& sink) const {
    CheckV1Length(m_length);
    PushHeaderInStreambufV1(sink, static_cast<uint8_t>(m_type), static_cast<uint16_t>(m_length));
    PushPayloadInStreambuf(sink);
}

void CCommand::PushInStreambufV1(boost::asio::streambuf& buffer) const {
    CheckV1Length(m_length);
    const size_t total = static_cast<size_t>(GetSizeV1());
    auto area = buffer.prepare(total);
    uint8_t* out = static_cast<uint8_t*>(area.data());
    FillHeaderV1(out, static_cast<uint8_t>(m_type), static_cast<uint16_t>(m_length));
    if (m_data && m_length > 0) {
        if (IsScrambledType(m_type)) {
            BitScrambleInto(m_data.get(), out + kHeaderSizeV1, m_length, m_data[m_length - 1]);
        } else {
            std::memcpy(out + kHeaderSizeV1, m_data.get(), m_length);
        }
    }
    buffer.commit(total);
}

void CCommand::AppendPayloadToVector(std::vector<uint8_t>& out) const {
    if (!m_data || m_length == 0) return;
    const size_t start = out.size();
    out.insert(out.end(), m_data.get(), m_data.get() + m_length);
    if (IsScrambledType(m_type)) BitScramble(out.data() + start, m_length);
}

void CCommand::Log() const {
    FL_LOG_FORMAT(LogLevelInfo, boost::wformat(L"CCMD: %1% (%2%), size = %3% prio = %4%") % m_type %
                                    GetTypeName(m_type) % m_length % GetPriorityName(m_priority));
}

std::wstring CCommand::GetTypeName(uint16_t type) {
    const auto* end = std::end(kTypeNames);
    const auto* it =
        std::lower_bound(std::begin(kTypeNames), end, type,
                         [](const TypeName& entry, uint16_t value) { return entry.type < value; });
    if (it != end && it->type == type) return it->name;
    return std::to_wstring(type);
}

std::wstring CCommand::GetPriorityName(uint32_t priority) {
    switch (priority) {
        case GWP_Undef:
            return L"GWP_Undef";
        case GWP_BelowNormalRaw:
            return L"GWP_BelowNormalRaw";
        case GWP_BelowNormalDeflate:
            return L"GWP_BelowNormalDeflate";
        case GWP_StandardRaw:
            return L"GWP_StandardRaw";
        case GWP_StandardDeflate:
            return L"GWP_StandardDeflate";
        case GWP_AboveNormalRaw:
            return L"GWP_AboveNormalRaw";
        case GWP_AboveNormalDeflate:
            return L"GWP_AboveNormalDeflate";
        default:
            return L"NOOOOOO";
    }
}

bool CCommand::IsScrambledType(uint16_t type) {
    switch (type) {
        case CMD_BUDDY:
        case CMD_BUDDY_DIZ:
        case CMD_UDPPING:
        case CMD_REQUEST_UDP_TO_ROUTER:
        case CMD_UDP_INIT_DIRECTLAN:
        case CMD_DATA4:
        case CMD_DATA_STREAM:
        case CMD_DATA_BUCKET_STREAM:
        case CMD_DATA_BUCKET_STREAM_ACK:
        case CMD_DATA_STREAM_DOUBLE_LAYERED:
        case CMD_DATA_BUCKET_STREAM_DOUBLE_LAYERED:
            return false;
        default:
            return true;
    }
}

bool CCommand::IsDataStreamOrProtectedType(uint16_t type) {
    return IsDataStreamType(type) || type == CMD_UDP_PROTECTEDCCOMMAND;
}

bool CCommand::IsDataStreamType(uint16_t type) {
    return type == CMD_DATA_STREAM || type == CMD_DATA_BUCKET_STREAM ||
           type == CMD_DATA_STREAM_DOUBLE_LAYERED || type == CMD_DATA_BUCKET_STREAM_DOUBLE_LAYERED;
}

bool CCommand::IsUdpControlType(uint16_t type) {
    return type == CMD_UDP_HEARTBEAT || type == CMD_UDP_RESENDPACKETS || type == CMD_UDP_ACKPACKETS ||
           type == CMD_UDP_ACK2;
}

bool CCommand::IsBucketAckOrMeetingControlType(uint16_t type) {
    return type == CMD_MEETING_CONTROL || type == CMD_DATA_BUCKET_STREAM_ACK;
}

bool CCommand::IsNotReconnectOrAckType(uint16_t type) {
    return type != CMD_RECONNECT_TO_SESSION && type != CMD_RECONNECT_TO_SESSION_ANSWER && type != CMD_ACK;
}

}  // namespace flhelper
