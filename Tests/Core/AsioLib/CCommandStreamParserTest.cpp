#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "Core/AsioLib/AsioLibErrorCategory.h"
#include "Core/AsioLib/CCommandStreamParser.h"
#include "Core/Helper/Dump/HexDump.h"

namespace {

using flasiolib::CCommandHeaderView;
using flasiolib::CCommandStreamParser;
using flhelper::CCommand;
using Bytes = std::vector<uint8_t>;
namespace error = flasiolib::error;

Bytes Payload(const CCommand& command) {
    return command.GetLength() == 0 ? Bytes{}
                                    : Bytes(command.GetData(), command.GetData() + command.GetLength());
}

Bytes FrameV1(uint16_t type, const Bytes& payload) {
    std::stringbuf sink;
    CCommand(type, payload.data(), payload.size()).PushInStreambuf(sink);
    const std::string text = sink.str();
    return Bytes(text.begin(), text.end());
}

Bytes FrameV2(uint16_t type, const Bytes& payload, uint32_t commandNumber, uint32_t ackNumber,
              uint32_t flags) {
    std::stringbuf sink;
    CCommand::PushHeaderInStreambufV2(sink, type, static_cast<uint32_t>(payload.size()), commandNumber,
                                      ackNumber, flags);
    CCommand(type, payload.data(), payload.size()).PushPayloadInStreambuf(sink);
    const std::string text = sink.str();
    return Bytes(text.begin(), text.end());
}

// A V2 header with a chosen header size, followed by `extension` filler bytes.
Bytes V2Header(uint16_t type, uint32_t length, uint32_t headerSize, size_t extension = 0) {
    Bytes bytes{0x11, 0x30};
    const auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    const auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put16(type);
    put32(length);
    put32(0);
    put32(0);
    put32(0);
    put32(headerSize);
    bytes.insert(bytes.end(), extension, 0xEE);
    return bytes;
}

class StreamParser : public ::testing::Test {
protected:
    void Append(const Bytes& bytes) { m_parser.Append(bytes.data(), bytes.size()); }
    boost::system::error_code Parse() { return m_parser.Parse(m_command, m_header); }

    CCommandStreamParser m_parser;
    CCommand m_command;
    CCommandHeaderView m_header;
};

TEST_F(StreamParser, V1FrameWithoutPayload) {
    Append({0x17, 0x24, 0x05, 0x00, 0x00});
    ASSERT_FALSE(Parse());
    EXPECT_EQ(m_command.GetType(), 5);
    EXPECT_EQ(m_command.GetLength(), 0u);
    EXPECT_EQ(m_command.GetData(), nullptr);
    EXPECT_EQ(m_header.magic[0], 0x17);
    EXPECT_EQ(m_header.magic[1], 0x24);
    EXPECT_FALSE(m_header.IsV2());
    EXPECT_EQ(m_header.type, 5);
    EXPECT_EQ(m_header.length, 0u);
    EXPECT_EQ(m_header.headerSize, 0u);
    EXPECT_EQ(m_parser.GetBufferedSize(), 0u);
    EXPECT_EQ(Parse(), error::NotEnoughData);
}

struct MalformedCase {
    const char* name;
    Bytes bytes;
    int error;
    const char* message;
};

void PrintTo(const MalformedCase& value, std::ostream* os) { *os << value.name; }

class StreamParserMalformed : public StreamParser, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(StreamParserMalformed, ReportsTheError) {
    Append(GetParam().bytes);
    const auto result = Parse();
    EXPECT_EQ(result.value(), GetParam().error);
    EXPECT_EQ(&result.category(), &flasiolib::GetAsioLibErrorCategory());
    EXPECT_EQ(result.message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamParserMalformed,
    ::testing::Values(
        MalformedCase{"V1LengthAboveLimit", {0x17, 0x24, 0x05, 0x01, 0x80}, 8, "Length too long"},
        MalformedCase{"WrongMagic", {0x17, 0x25}, 7, "Wrong MagicCode"},
        MalformedCase{"SwappedV2Magic", {0x30, 0x11}, 7, "Wrong MagicCode"},
        MalformedCase{"HeaderSizeBelow24", V2Header(107, 0, 23), 9, "Offset too short"},
        MalformedCase{"HeaderSizeAbove16384", V2Header(107, 0, 16385), 10, "Offset too long"},
        // The header size is judged before the length.
        MalformedCase{"ShortHeaderAndLongLength", V2Header(107, 40000, 23), 9, "Offset too short"},
        MalformedCase{"V2LengthAboveLimit", V2Header(107, 32769, 24), 8, "Length too long"},
        MalformedCase{"V2HugeLength", V2Header(107, 0xFFFFFFFF, 24), 8, "Length too long"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreamParser, LargestPayloadsAndHeaderAreAccepted) {
    const Bytes payload(32768, 0x5A);
    Bytes bytes = V2Header(46, 32768, 16384, 16384 - 24);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    Append(bytes);
    Append(FrameV1(46, payload));
    ASSERT_FALSE(Parse());
    EXPECT_EQ(Payload(m_command), payload);
    EXPECT_EQ(m_header.headerSize, 16384u);
    ASSERT_FALSE(Parse());
    EXPECT_EQ(Payload(m_command), payload);
}

TEST_F(StreamParser, HeaderExtensionIsSkippedBeforeThePayload) {
    Bytes bytes = V2Header(46, 3, 30, 6);
    bytes.insert(bytes.end(), {0x0A, 0x0B, 0x0C});
    Append(bytes);
    ASSERT_FALSE(Parse());
    EXPECT_EQ(m_command.GetType(), 46);
    EXPECT_EQ(Payload(m_command), (Bytes{0x0A, 0x0B, 0x0C}));
    EXPECT_EQ(m_header.headerSize, 30u);
    EXPECT_EQ(m_parser.GetBufferedSize(), 0u);
}

TEST_F(StreamParser, FramesOfBothWritersReadBack) {
    std::mt19937 random(5);
    struct Sent {
        uint16_t type;
        Bytes payload;
        bool v2;
    };
    std::vector<Sent> sent;
    Bytes stream;
    uint32_t number = 0;
    for (uint16_t type : {16, 46, 57, 107, 116, 60, 0, 255}) {
        for (size_t length : {0, 1, 2, 9, 1000}) {
            for (bool v2 : {false, true}) {
                Bytes payload(length);
                for (auto& byte : payload) byte = static_cast<uint8_t>(random());
                if (v2) ++number;
                const Bytes frame =
                    v2 ? FrameV2(type, payload, number, number + 7, 24) : FrameV1(type, payload);
                stream.insert(stream.end(), frame.begin(), frame.end());
                sent.push_back({type, payload, v2});
            }
        }
    }
    Append(stream);
    number = 0;
    for (const Sent& expected : sent) {
        ASSERT_FALSE(Parse());
        EXPECT_EQ(m_command.GetType(), expected.type);
        EXPECT_EQ(Payload(m_command), expected.payload) << "type " << expected.type;
        EXPECT_EQ(m_command.GetPriority(), 136u);
        EXPECT_EQ(m_command.GetFragmentMarker(), 3);
        EXPECT_EQ(m_header.type, expected.type);
        EXPECT_EQ(m_header.length, expected.payload.size());
        EXPECT_EQ(m_header.IsV2(), expected.v2);
        if (expected.v2) {
            ++number;
            EXPECT_EQ(m_header.commandNumber, number);
            EXPECT_EQ(m_header.ackNumber, number + 7);
            EXPECT_EQ(m_header.flags, 24u);
            EXPECT_EQ(m_header.headerSize, 24u);
        } else {
            EXPECT_EQ(m_header.commandNumber, 0u);
            EXPECT_EQ(m_header.headerSize, 0u);
        }
        // The parser's own header view is zeroed once the frame is handed out.
        EXPECT_EQ(m_parser.DumpState(0).rfind(L"State: 1 MC: 0 0 CT: 0 L: 0 CN: 0 AN: 0 F: 0 O: 0\n", 0), 0u);
    }
    EXPECT_EQ(Parse(), error::NotEnoughData);
}

TEST_F(StreamParser, FrameFedOneByteAtATimeComesOutWithItsLastByte) {
    const Bytes frame = FrameV2(16, {1, 2, 3, 4}, 1, 0, 24);
    Bytes extended = V2Header(16, 2, 26, 2);
    extended.insert(extended.end(), {0x00, 0x81});
    for (const Bytes& bytes : {frame, extended, FrameV1(16, {1, 2})}) {
        for (size_t i = 0; i + 1 < bytes.size(); ++i) {
            m_parser.Append(&bytes[i], 1);
            ASSERT_EQ(Parse(), error::NotEnoughData) << "byte " << i;
        }
        m_parser.Append(&bytes.back(), 1);
        ASSERT_FALSE(Parse());
        EXPECT_EQ(m_command.GetType(), 16);
    }
    EXPECT_EQ(Payload(m_command), (Bytes{1, 2}));
}

TEST_F(StreamParser, ThreeFramesAppendedAtOnceComeOutInOrder) {
    Bytes bytes = FrameV1(10, {1});
    const Bytes second = FrameV2(46, {2, 2}, 1, 0, 24);
    const Bytes third = FrameV1(17, {3, 3, 3});
    bytes.insert(bytes.end(), second.begin(), second.end());
    bytes.insert(bytes.end(), third.begin(), third.end());
    bytes.insert(bytes.end(), {0x17, 0x24});  // the start of a fourth
    Append(bytes);
    const std::pair<uint16_t, Bytes> expected[] = {{10, {1}}, {46, {2, 2}}, {17, {3, 3, 3}}};
    for (const auto& [type, payload] : expected) {
        ASSERT_FALSE(Parse());
        EXPECT_EQ(m_command.GetType(), type);
        EXPECT_EQ(Payload(m_command), payload);
    }
    EXPECT_EQ(Parse(), error::NotEnoughData);
    EXPECT_EQ(m_parser.GetState(), CCommandStreamParser::StateV1Header);
    Append({0x09, 0x00, 0x00});
    ASSERT_FALSE(Parse());
    EXPECT_EQ(m_command.GetType(), 9);
}

TEST_F(StreamParser, DumpStateShowsTheHeaderViewAndTheBufferedBytes) {
    Append({0x17, 0x24, 0x05});
    EXPECT_EQ(Parse(), error::NotEnoughData);
    const uint8_t buffered = 0x05;
    EXPECT_EQ(m_parser.DumpState(0), L"State: 2 MC: 23 36 CT: 0 L: 0 CN: 0 AN: 0 F: 0 O: 0\n" +
                                         flhelper::FormatHexDump(&buffered, 1));

    const Bytes header = V2Header(300, 5, 24);
    m_parser.Reset();
    Append(header);
    Append({1, 2, 3});
    EXPECT_EQ(Parse(), error::NotEnoughData);
    const Bytes rest{1, 2, 3};
    EXPECT_EQ(m_parser.DumpState(2), L"State: 5 MC: 17 48 CT: 300 L: 5 CN: 0 AN: 0 F: 0 O: 24\n" +
                                         flhelper::FormatHexDump(rest.data(), 2));
    EXPECT_EQ(m_parser.DumpState(3), m_parser.DumpState(0));
    EXPECT_EQ(m_parser.DumpState(100), m_parser.DumpState(0));
}

TEST_F(StreamParser, DiscardBufferedAndResetStartOver) {
    Append({0x17, 0x24, 0x05, 0x09});
    EXPECT_EQ(Parse(), error::NotEnoughData);
    m_parser.DiscardBuffered();
    EXPECT_EQ(m_parser.GetBufferedSize(), 0u);
    EXPECT_EQ(m_parser.DumpState(0), L"State: 1 MC: 0 0 CT: 0 L: 0 CN: 0 AN: 0 F: 0 O: 0\n");
    Append({0x17, 0x24, 0x06, 0x00, 0x00});
    ASSERT_FALSE(Parse());
    EXPECT_EQ(m_command.GetType(), 6);

    Append({0x11, 0x30, 0x01});
    EXPECT_EQ(Parse(), error::NotEnoughData);
    m_parser.Reset();
    EXPECT_EQ(m_parser.GetState(), CCommandStreamParser::StateMagic);
    EXPECT_EQ(m_parser.GetBufferedSize(), 0u);
    Append(FrameV1(7, {4}));
    ASSERT_FALSE(Parse());
    EXPECT_EQ(m_command.GetType(), 7);
}

TEST_F(StreamParser, ErrorConsumesTheBytesItRead) {
    Append({0x17, 0x25, 0x17, 0x24, 0x08, 0x00, 0x00});
    EXPECT_EQ(Parse(), error::WrongMagicCode);
    EXPECT_EQ(m_parser.GetBufferedSize(), 5u);
    EXPECT_EQ(m_parser.DumpState(0).rfind(L"State: 1 MC: 23 37 ", 0), 0u);
}

TEST_F(StreamParser, RandomInputNeverReadsPastWhatWasAppended) {
    // Arbitrary bytes in arbitrary pieces: every call ends in a frame or an error code, and the
    // sanitizers watch the reads.
    std::mt19937 random(31);
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes(random() % 64);
        for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
        if (bytes.size() >= 2 && random() % 2) {
            bytes[0] = random() % 2 ? 0x17 : 0x11;
            bytes[1] = bytes[0] == 0x17 ? 0x24 : 0x30;
        }
        Append(bytes);
        for (;;) {
            const auto result = Parse();
            if (!result) continue;
            if (result != error::NotEnoughData) m_parser.DiscardBuffered();
            break;
        }
        ASSERT_LE(m_parser.GetBufferedSize(), 16384u + 32768u + 64u);
    }
}

}  // namespace
