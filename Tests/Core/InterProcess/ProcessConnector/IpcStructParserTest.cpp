#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/StreamData/StreamDataBase.h"
#include "Core/InterProcess/ProcessConnector/IpcStructParser.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flprocessconnector::IpcStructParser;

std::vector<uint8_t> Frame(uint16_t version, const std::vector<uint8_t>& payload) {
    const auto length = static_cast<uint32_t>(payload.size());
    std::vector<uint8_t> frame{8,
                               0,
                               static_cast<uint8_t>(version),
                               static_cast<uint8_t>(version >> 8),
                               static_cast<uint8_t>(length),
                               static_cast<uint8_t>(length >> 8),
                               static_cast<uint8_t>(length >> 16),
                               static_cast<uint8_t>(length >> 24)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

class IpcStructParserTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        IpcStructParser::SetMaxPayloadLengthForTests(0);
        fltest::CoreRuntime::TearDown();
    }
    void Push(const std::vector<uint8_t>& bytes) { m_received.Push(bytes.data(), bytes.size(), false); }

    flhelper::StreamDataBase m_received;
    IpcStructParser m_parser;
};

TEST_F(IpcStructParserTest, TheVersionFieldIsNotChecked) {
    for (const uint16_t version : {0, 1, 2}) {
        Push(Frame(version, {9, 0}));
        ASSERT_EQ(m_parser.ParseIpcStruct(m_received), IpcStructParser::Result_CommandReady) << version;
        const auto command = m_parser.TakeCommand();
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetCommandType(), 9);
        EXPECT_EQ(command->GetParamCount(), 0u);
        EXPECT_EQ(m_received.GetSize(), 0u);
    }
}

TEST_F(IpcStructParserTest, AFrameIsConsumedOnlyOnceWholeAndAByteAtATimeIsEnough) {
    flhelper::BCommand sent(12);
    sent.AddParamUInt32(3, 77);
    const auto payload = sent.Serialize();
    const auto frame =
        Frame(1, std::vector<uint8_t>(payload.GetData(), payload.GetData() + payload.GetLength()));
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        Push({frame[i]});
        ASSERT_EQ(m_parser.ParseIpcStruct(m_received), IpcStructParser::Result_Incomplete) << i;
        EXPECT_EQ(m_parser.TakeCommand(), nullptr);
    }
    Push({frame.back()});
    ASSERT_EQ(m_parser.ParseIpcStruct(m_received), IpcStructParser::Result_CommandReady);
    const auto command = m_parser.TakeCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetCommandType(), 12);
    EXPECT_EQ(command->GetParamUInt32Optional(3), std::optional<uint32_t>(77u));
    EXPECT_EQ(m_parser.TakeCommand(), nullptr);
    EXPECT_EQ(m_parser.ParseIpcStruct(m_received), IpcStructParser::Result_Incomplete);
}

TEST_F(IpcStructParserTest, AnEmptyPayloadIsACommandOfTypeZero) {
    Push(Frame(1, {}));
    ASSERT_EQ(m_parser.ParseIpcStruct(m_received), IpcStructParser::Result_CommandReady);
    const auto command = m_parser.TakeCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetCommandType(), 0);
    EXPECT_EQ(command->GetParamCount(), 0u);
}

TEST_F(IpcStructParserTest, AWrongHeaderSizeIsLoggedWithACappedDumpAndStaysMalformed) {
    fltest::LogCapture log;
    std::vector<uint8_t> bytes{9, 0};
    bytes.resize(1000, 0x41);
    Push(bytes);
    EXPECT_EQ(m_parser.ParseIpcStruct(m_received), IpcStructParser::Result_Malformed);
    EXPECT_EQ(m_parser.TakeCommand(), nullptr);
    EXPECT_TRUE(log.Contains(
        300, L"IpcStructParser::ParseIpcStruct() Received wrong data size=9, expected 8. Dump:"));
    // 16 bytes a dump line: 256 bytes are 16 lines; offset 0x0100 would be the 257th byte.
    const std::string text = log.Text();
    EXPECT_NE(text.find("00f0"), std::string::npos);
    EXPECT_EQ(text.find("0100 "), std::string::npos);
    // Nothing consumed, and a second call neither logs again nor recovers.
    EXPECT_EQ(m_received.GetSize(), bytes.size());
    log.Clear();
    EXPECT_EQ(m_parser.ParseIpcStruct(m_received), IpcStructParser::Result_Malformed);
    EXPECT_FALSE(log.Contains(L"IpcStructParser"));
}

struct MalformedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::wstring line;
};

class IpcStructParserMalformedTest : public IpcStructParserTest,
                                     public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(IpcStructParserMalformedTest, IsMalformedWithItsErrorLine) {
    IpcStructParser::SetMaxPayloadLengthForTests(16);
    fltest::LogCapture log;
    Push(GetParam().bytes);
    EXPECT_EQ(m_parser.ParseIpcStruct(m_received), IpcStructParser::Result_Malformed);
    EXPECT_EQ(m_parser.TakeCommand(), nullptr);
    EXPECT_TRUE(log.Contains(300, GetParam().line)) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, IpcStructParserMalformedTest,
    ::testing::Values(
        // Only the header: the length is refused before any payload byte is awaited.
        MalformedCase{"LengthAboveTheCap",
                      {8, 0, 1, 0, 17, 0, 0, 0},
                      L"IpcStructParser::ParseIpcStruct() Payload length 17 above limit 16"},
        MalformedCase{"PayloadCutInsideAParameter", Frame(1, {3, 1, 5}),
                      L"IpcStructParser::ParseIpcStruct() Malformed command payload, length 3"},
        MalformedCase{"TrailingPayloadByte", Frame(1, {9, 0, 0}),
                      L"IpcStructParser::ParseIpcStruct() Malformed command payload, length 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IpcStructParserLimits, TheCapIs64MiBUnlessLowered) {
    EXPECT_EQ(IpcStructParser::MaxPayloadLength(), 64u * 1024u * 1024u);
    IpcStructParser::SetMaxPayloadLengthForTests(5);
    EXPECT_EQ(IpcStructParser::MaxPayloadLength(), 5u);
    IpcStructParser::SetMaxPayloadLengthForTests(0);
    EXPECT_EQ(IpcStructParser::MaxPayloadLength(), 64u * 1024u * 1024u);
}

}  // namespace
