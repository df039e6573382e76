#include <gtest/gtest.h>

#include <boost/asio/buffer.hpp>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "Core/Helper/Frame/BitScramble.h"
#include "Core/Helper/Frame/CCommand.h"
#include "Core/Helper/Std/CException.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::CCommand;
using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::stringbuf& sink) {
    const std::string text = sink.str();
    return Bytes(text.begin(), text.end());
}

Bytes ToBytes(const boost::asio::streambuf& buffer) {
    const auto* data = static_cast<const uint8_t*>(buffer.data().data());
    return Bytes(data, data + buffer.size());
}

Bytes Written(const CCommand& command) {
    std::stringbuf sink;
    command.PushInStreambuf(sink);
    return ToBytes(sink);
}

TEST(CCommandWriter, ScrambledTypeIsWrittenScrambledAndTheFrameKeepsItsPayload) {
    const Bytes payload{0x01, 0x02};
    CCommand command(flhelper::CMD_PING, payload.data(), payload.size());
    EXPECT_EQ(Written(command), (Bytes{0x17, 0x24, 0x10, 0x02, 0x00, 0x00, 0x81}));
    EXPECT_EQ(Bytes(command.GetData(), command.GetData() + command.GetLength()), payload);

    boost::asio::streambuf buffer;
    command.PushInStreambufV1(buffer);
    EXPECT_EQ(ToBytes(buffer), (Bytes{0x17, 0x24, 0x10, 0x02, 0x00, 0x00, 0x81}));

    Bytes appended{0xAA};
    command.AppendPayloadToVector(appended);
    EXPECT_EQ(appended, (Bytes{0xAA, 0x00, 0x81}));
    EXPECT_EQ(Bytes(command.GetData(), command.GetData() + command.GetLength()), payload);
}

TEST(CCommandWriter, ExemptTypesAreWrittenAsTheyAre) {
    const Bytes payload{0x01, 0x02};
    for (uint16_t type : {flhelper::CMD_BUDDY, flhelper::CMD_DATA_STREAM}) {
        CCommand command(type, payload.data(), payload.size());
        EXPECT_EQ(Written(command), (Bytes{0x17, 0x24, static_cast<uint8_t>(type), 0x02, 0x00, 0x01, 0x02}));
        Bytes appended;
        command.AppendPayloadToVector(appended);
        EXPECT_EQ(appended, payload);
    }
}

TEST(CCommandWriter, LargePayloadIsScrambledAsOneBitString) {
    // Longer than the writer's scratch piece, so the rotation must carry across pieces.
    std::mt19937 random(7);
    Bytes payload(10000);
    for (auto& byte : payload) byte = static_cast<uint8_t>(random());
    CCommand command(flhelper::CMD_DATA, payload.data(), payload.size());

    Bytes expected{0x17, 0x24, flhelper::CMD_DATA, 0x10, 0x27};
    Bytes scrambled = payload;
    flhelper::BitScramble(scrambled.data(), scrambled.size());
    expected.insert(expected.end(), scrambled.begin(), scrambled.end());

    EXPECT_EQ(Written(command), expected);
    boost::asio::streambuf buffer;
    command.PushInStreambufV1(buffer);
    EXPECT_EQ(ToBytes(buffer), expected);
    EXPECT_EQ(command.GetSizeV1(), expected.size());
}

TEST(CCommandWriter, PayloadBeyondTheV1LengthFieldIsRefused) {
    CCommand command(flhelper::CMD_DATA);
    command.AllocateData(0x10000);
    std::stringbuf sink;
    EXPECT_THROW(command.PushInStreambuf(sink), flstd::CException);
    EXPECT_TRUE(sink.str().empty());
    boost::asio::streambuf buffer;
    EXPECT_THROW(command.PushInStreambufV1(buffer), flstd::CException);
    EXPECT_EQ(buffer.size(), 0u);

    command.AllocateData(0xFFFF);
    EXPECT_EQ(Written(command).size(), 0xFFFFu + 5);
}

TEST(CCommandWriter, V2Header) {
    std::stringbuf sink;
    CCommand::PushHeaderInStreambufV2(sink, 107, 5, 1, 2, 24);
    EXPECT_EQ(ToBytes(sink), (Bytes{0x11, 0x30, 0x6B, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                    0x02, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00}));
}

class CCommandTypeZero : public fltest::CoreRuntime {};

TEST_F(CCommandTypeZero, HeaderIsLoggedAsCriticalAndWrittenAllTheSame) {
    const fltest::LogCapture log(Home());
    std::stringbuf sink;
    CCommand::PushHeaderInStreambufV1(sink, 0, 7);
    CCommand::PushHeaderInStreambufV2(sink, 0, 5, 1, 2, 24);
    const Bytes written = ToBytes(sink);
    ASSERT_EQ(written.size(), 5u + 24u);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 5), (Bytes{0x17, 0x24, 0x00, 0x07, 0x00}));
    EXPECT_EQ(written[5], 0x11);
    EXPECT_EQ(written[7], 0x00);

    const auto v1 = log.LinesWith("CCommand::PushHeaderInStreambufV1: command type is 0. ulLength=7");
    const auto v2 = log.LinesWith(
        "CCommand::PushHeaderInStreambufV2: command type is 0. length=5 "
        "commandNumber=1 ackNumber=2 flags=24");
    ASSERT_EQ(v1.size(), 1u);
    ASSERT_EQ(v2.size(), 1u);
    EXPECT_NE(v1[0].find("!!!"), std::string::npos);
}

TEST_F(CCommandTypeZero, LogWritesTypeSizeAndPriorityAtInfo) {
    const fltest::LogCapture log(Home());
    const Bytes payload{1, 2, 3};
    CCommand(flhelper::CMD_DATA_STREAM, payload.data(), payload.size()).Log();
    EXPECT_EQ(log.LinesWith("CCMD: 107 (CMD_DATA_STREAM), size = 3 prio = GWP_StandardDeflate").size(), 1u);
}

TEST(CCommandFrame, FreshFrameDefaults) {
    for (const CCommand& command : {CCommand(), CCommand(16), CCommand(16, nullptr, 4)}) {
        EXPECT_EQ(command.GetPriority(), 136u);
        EXPECT_EQ(command.GetFragmentMarker(), 3);
        EXPECT_EQ(command.GetWireFlags(), 24u);
        EXPECT_EQ(command.GetTag(), 0);
        EXPECT_EQ(command.GetLength(), 0u);
        EXPECT_EQ(command.GetData(), nullptr);
        EXPECT_FALSE(command.HasAckHandler());
    }
}

TEST(CCommandFrame, WireFlags) {
    CCommand command;
    command.SetFlagsFromWire(4);
    EXPECT_EQ(command.GetFragmentMarker(), 4);
    EXPECT_TRUE(command.HasFlagBit2());
    EXPECT_EQ(command.GetWireFlags(), 4u);

    command.SetFragmentMarker(0xF9);  // upper bits, first piece
    command.SetFlagsFromWire(16 | 0x100);
    EXPECT_EQ(command.GetFragmentMarker(), 0xFA);
    EXPECT_EQ(command.GetWireFlags(), 16u);
    EXPECT_FALSE(command.HasFlagBit2());
}

TEST(CCommandFrame, SetDataResetsPriorityFlagsAndHandlerButKeepsTheTag) {
    CCommand command(5);
    command.SetPriority(flhelper::GWP_AboveNormalRaw);
    command.SetFragmentMarker(1);
    command.SetTag(9);
    command.SetAckHandler([](const boost::system::error_code&) {});
    const Bytes payload{7, 8};
    command.SetData(6, payload.data(), payload.size());
    EXPECT_EQ(command.GetType(), 6);
    EXPECT_EQ(command.GetPriority(), 136u);
    EXPECT_EQ(command.GetFragmentMarker(), 3);
    EXPECT_FALSE(command.HasAckHandler());
    EXPECT_EQ(command.GetTag(), 9);
    EXPECT_EQ(Bytes(command.GetData(), command.GetData() + 2), payload);
}

TEST(CCommandFrame, CopiesOwnTheirPayloadAndHandler) {
    const Bytes payload{1, 2, 3};
    CCommand original(60, payload.data(), payload.size());
    original.SetPriority(64);
    original.SetFragmentMarker(5);
    original.SetTag(7);
    int calls = 0;
    original.SetAckHandler([&calls](const boost::system::error_code&) { ++calls; });

    CCommand copy(original);
    EXPECT_NE(copy.GetData(), original.GetData());
    EXPECT_EQ(Bytes(copy.GetData(), copy.GetData() + 3), payload);
    EXPECT_EQ(copy.GetPriority(), 64u);
    EXPECT_EQ(copy.GetFragmentMarker(), 5);
    EXPECT_EQ(copy.GetTag(), 7);
    ASSERT_TRUE(copy.HasAckHandler());
    EXPECT_NE(copy.GetAckHandler().get(), original.GetAckHandler().get());
    (*copy.GetAckHandler())({});
    EXPECT_EQ(calls, 1);

    CCommand assigned;
    assigned = original;
    EXPECT_EQ(Bytes(assigned.GetData(), assigned.GetData() + 3), payload);
    assigned = assigned;
    EXPECT_EQ(Bytes(assigned.GetData(), assigned.GetData() + 3), payload);
}

TEST(CCommandFrame, MoveLeavesTheSourceEmpty) {
    const Bytes payload{1, 2, 3};
    CCommand source(60, payload.data(), payload.size());
    source.SetPriority(64);
    source.SetAckHandler([](const boost::system::error_code&) {});
    const uint8_t* data = source.GetData();

    CCommand target(std::move(source));
    EXPECT_EQ(target.GetData(), data);
    EXPECT_EQ(target.GetPriority(), 64u);
    EXPECT_TRUE(target.HasAckHandler());
    EXPECT_EQ(source.GetType(), 0);
    EXPECT_EQ(source.GetLength(), 0u);
    EXPECT_EQ(source.GetData(), nullptr);
    EXPECT_EQ(source.GetPriority(), 136u);
    EXPECT_FALSE(source.HasAckHandler());

    CCommand assigned;
    assigned = std::move(target);
    EXPECT_EQ(assigned.GetData(), data);
    EXPECT_EQ(target.GetLength(), 0u);
}

TEST(CCommandFrame, AllocateData) {
    CCommand command(5);
    EXPECT_EQ(command.AllocateData(0), 0u);
    EXPECT_EQ(command.GetData(), nullptr);
    EXPECT_EQ(command.AllocateData(10), 10u);
    EXPECT_NE(command.GetData(), nullptr);
    EXPECT_EQ(command.AllocateData(0), 10u);  // the current length again
    EXPECT_EQ(command.GetLength(), 10u);
}

TEST(CCommandNames, TypeNames) {
    EXPECT_EQ(CCommand::GetTypeName(58), L"58");
    EXPECT_EQ(CCommand::GetTypeName(101), L"101");
    EXPECT_EQ(CCommand::GetTypeName(0), L"0");
    EXPECT_EQ(CCommand::GetTypeName(65535), L"65535");
    EXPECT_EQ(CCommand::GetTypeName(10), L"CMD_IDENTIFY");
    EXPECT_EQ(CCommand::GetTypeName(107), L"CMD_DATA_STREAM");
    EXPECT_EQ(CCommand::GetTypeName(119), L"CMD_DATA_BUCKET_STREAM_DOUBLE_LAYERED");
    int named = 0;
    for (int type = 0; type <= 0xFFFF; ++type) {
        if (CCommand::GetTypeName(static_cast<uint16_t>(type)) != std::to_wstring(type)) ++named;
    }
    EXPECT_EQ(named, 67);
}

TEST(CCommandNames, PriorityNames) {
    EXPECT_EQ(CCommand::GetPriorityName(0), L"GWP_Undef");
    EXPECT_EQ(CCommand::GetPriorityName(64), L"GWP_BelowNormalRaw");
    EXPECT_EQ(CCommand::GetPriorityName(72), L"GWP_BelowNormalDeflate");
    EXPECT_EQ(CCommand::GetPriorityName(128), L"GWP_StandardRaw");
    EXPECT_EQ(CCommand::GetPriorityName(136), L"GWP_StandardDeflate");
    EXPECT_EQ(CCommand::GetPriorityName(192), L"GWP_AboveNormalRaw");
    EXPECT_EQ(CCommand::GetPriorityName(200), L"GWP_AboveNormalDeflate");
    EXPECT_EQ(CCommand::GetPriorityName(8), L"NOOOOOO");
    EXPECT_TRUE(CCommand::IsDeflatePriority(136));
    EXPECT_FALSE(CCommand::IsDeflatePriority(128));
}

std::set<int> TypesWhere(bool (*predicate)(uint16_t)) {
    std::set<int> types;
    for (int type = 0; type <= 0xFFFF; ++type) {
        if (predicate(static_cast<uint16_t>(type))) types.insert(type);
    }
    return types;
}

std::set<int> TypesWhereNot(bool (*predicate)(uint16_t)) {
    std::set<int> types;
    for (int type = 0; type <= 0xFFFF; ++type) {
        if (!predicate(static_cast<uint16_t>(type))) types.insert(type);
    }
    return types;
}

TEST(CCommandPredicates, TypeSets) {
    EXPECT_EQ(TypesWhereNot(&CCommand::IsScrambledType),
              (std::set<int>{46, 65, 71, 72, 75, 106, 107, 116, 117, 118, 119}));
    EXPECT_EQ(TypesWhere(&CCommand::IsDataStreamOrProtectedType), (std::set<int>{107, 112, 116, 118, 119}));
    EXPECT_EQ(TypesWhere(&CCommand::IsDataStreamType), (std::set<int>{107, 116, 118, 119}));
    EXPECT_EQ(TypesWhere(&CCommand::IsUdpControlType), (std::set<int>{108, 110, 111, 115}));
    EXPECT_EQ(TypesWhere(&CCommand::IsBucketAckOrMeetingControlType), (std::set<int>{57, 117}));
    EXPECT_EQ(TypesWhereNot(&CCommand::IsNotReconnectOrAckType), (std::set<int>{55, 56, 63}));
    EXPECT_TRUE(CCommand(117).IsBucketAckOrMeetingControl());
    EXPECT_FALSE(CCommand(116).IsBucketAckOrMeetingControl());
}

}  // namespace
